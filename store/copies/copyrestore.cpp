/*
 * Puts a copy in the data file's place, leaving the data file alone until the last step.
 * restoreCopy() takes the run lock, refuses when another run or an unfinished one is found, and
 * checks that the copy reads whole. Then it keeps the current file, writes the copy's bytes to a
 * pending file and swaps that in. The helpers that write return an empty string for success and
 * the reason otherwise.
 */
#include "store/copies/copyrestore.h"

#include "store/copies/copylist.h"
#include "store/copies/datedcopies.h"
#include "store/disk/durable.h"
#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/fileidentity.h"
#include "store/safekeeping/filelock.h"
#include "store/safekeeping/rewritemark.h"

#include <QFile>
#include <QFileInfo>

namespace {

Restored refused(Restored::Outcome outcome, const QString &reason = {})
{
    return {outcome, {}, reason};
}

// Any one of the three files is enough to tell of a run that did not finish its saving; the lock
// file does not count.
bool leftByARun(const CompanionFiles &place)
{
    for (const QString &file : {place.journal, place.committed, place.pending}) {
        if (QFileInfo::exists(file))
            return true;
    }
    return false;
}

// The data file as it is, kept under the first free name of today's.
QString keepCurrent(const QString &dataFile, const CopyPlaces &places, QDate today, QString *keptAs)
{
    QFile current(dataFile);
    if (!current.open(QIODevice::ReadOnly))
        return current.errorString();
    const QByteArray bytes = current.readAll();
    // readAll() returns what it got even when reading fails, so without this check a shortened
    // file would be kept as if whole.
    if (current.error() != QFileDevice::NoError)
        return current.errorString();
    if (!makeFolders(places.here))
        return QStringLiteral("%1 ne moze da se napravi").arg(places.here);
    int n = 1;
    // With "-pre-vracanja" and "-pre-vracanja-2" already there for today, n stops at 3, so earlier
    // kept files are not written over.
    while (QFileInfo::exists(places.here + u'/' + keptBeforeRestoreName(dataFile, today, n)))
        ++n;
    const QString name = keptBeforeRestoreName(dataFile, today, n);
    if (const QString written = writeVerifiedCopy(dataFile, places.here, name, bytes); !written.isEmpty())
        return written;
    *keptAs = places.here + u'/' + name;
    return {};
}

QString writeRestoredFile(const QString &pending, const QByteArray &bytes, const QString &dataFile)
{
    QFile file(pending);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    if (QFileInfo::exists(dataFile))
        takeIdentityOf(file, dataFile);
    if (!writeAll(file, bytes) || !syncFile(file)) {
        // The reason is taken before close(), which can clear it, and the file is closed before
        // its removal, since Windows does not delete an open one.
        const QString reason = file.errorString();
        file.close();
        QFile::remove(pending);
        return reason;
    }
    file.close();
    syncFolderOf(pending);
    return {};
}

} // namespace

Restored restoreCopy(const QString &copy, const QString &dataFile, const CopyPlaces &places, QDate today,
                     const QString &recovery)
{
    const QString resolved = resolvedPath(dataFile);
    const JournalPlaces companions = journalPlaces(resolved, recovery);
    // Lives until the function returns, so it spans the checks as well as the swap.
    FileLock lock(LockByte::Run);
    if (lock.take(resolved, false) == FileLock::Outcome::InUse)
        return refused(Restored::Outcome::RegisterRunning);
    // A run's files may lie beside the data file or in the recovery folder, so both places have to
    // be clear.
    for (const CompanionFiles *place : {&companions.beside, &companions.recovery}) {
        if (lockedByAnother(place->lock, LockByte::Run))
            return refused(Restored::Outcome::RegisterRunning);
        if (leftByARun(*place))
            return refused(Restored::Outcome::RunNotSaved);
    }
    // A rewrite cut short, perhaps another account's: its pending file would
    // later be put over the copy restored.
    if (!rewriteMarkOf(resolved).isEmpty())
        return refused(Restored::Outcome::RunNotSaved);
    // Checked before anything is written: a copy that is cut short changes neither the data file
    // nor the folder of kept ones.
    if (const CopyCheck check = checkCopy(copy); !check.whole)
        return refused(Restored::Outcome::CopyNotWhole, check.problem);
    QFile from(copy);
    if (!from.open(QIODevice::ReadOnly))
        return refused(Restored::Outcome::Failed, from.errorString());
    const QByteArray bytes = from.readAll();
    if (from.error() != QFileDevice::NoError)
        return refused(Restored::Outcome::Failed, from.errorString());

    Restored restored;
    if (QFileInfo::exists(resolved)) {
        // A failure here ends the restore, as the current data would otherwise be replaced with
        // nothing kept of it. Without a data file there is nothing to keep, and keptAs stays
        // empty.
        if (const QString kept = keepCurrent(resolved, places, today, &restored.keptAs); !kept.isEmpty())
            return refused(Restored::Outcome::Failed, kept);
    }
    const QString pending = companions.beside.pending;
    if (const QString written = writeRestoredFile(pending, bytes, resolved); !written.isEmpty())
        return refused(Restored::Outcome::Failed, written);
    FileLock next(LockByte::Run);
    if (const QString replaced = replaceKeepingIdentity(pending, resolved, next); !replaced.isEmpty()) {
        QFile::remove(pending);
        // Not through refused(), which would drop keptAs: the current file has been kept by now,
        // and the caller can still say where.
        return {Restored::Outcome::Failed, restored.keptAs, replaced};
    }
    return restored;
}
