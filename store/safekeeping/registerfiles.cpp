#include "store/safekeeping/registerfiles.h"

#include "store/disk/durable.h"
#include "store/safekeeping/fileidentity.h"
#include "store/safekeeping/rewritemark.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The pending file counts only once a commit marks it complete, so it is
// written straight, and removed again when that fails. It takes the
// permissions and owners of the data file it is to replace.
SaveResult writePending(const Zapisi &store, const QString &path, const QString &dataFile)
{
    QFile file(path);
    // Unbuffered, as the save writes in large blocks of its own.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {SaveResult::Stage::Open, file.errorString(), {}};
    if (QFileInfo::exists(dataFile))
        takeIdentityOf(file, dataFile);
    if (!SnimiPodatke(store, file) || !syncFile(file)) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(path);
        return {SaveResult::Stage::Write, reason, {}};
    }
    // Its name must last before the commit that points at it.
    syncFolderOf(path);
    return {};
}

// A journal that another account's run left in a folder both may write is
// that account's file: this one writes it afresh as its own, or every record
// of its run would be refused.
bool mayNotAppendTo(const QString &journal)
{
    QFile file(journal);
    return file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::Append);
}

constexpr qint64 CopyBlock = qint64(1) << 20;

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How many bytes at the start of both files agree. A save that only adds
// records finds the whole data file there, and its rewrite appends the rest:
// a crash then leaves every old byte in place.
qint64 agreeingStart(QFile &a, QFile &b)
{
    qint64 agreed = 0;
    for (;;) {
        const QByteArray x = a.read(CopyBlock);
        const QByteArray y = b.read(CopyBlock);
        const qsizetype both = std::min(x.size(), y.size());
        const qsizetype same = std::mismatch(x.begin(), x.begin() + both, y.begin()).first - x.begin();
        agreed += same;
        if (same < both || x.size() != y.size() || x.isEmpty())
            return agreed;
    }
}

} // namespace

RegisterFiles::RegisterFiles(const QString &dataFile, const QString &recovery)
    : m_dataFile(resolvedPath(dataFile))
    , m_recoveryFolder(recovery)
    , m_places(journalPlaces(m_dataFile, recovery))
    , m_place(&m_places.beside)
{
}

RegisterFiles::~RegisterFiles()
{
    m_lock.releaseAndRemove();
}

RegisterFiles::Opened RegisterFiles::open()
{
    // The data file itself is what every account that may write it meets,
    // whatever its home or recovery folder. A file that cannot be opened at
    // all is told by the load; one not there yet is kept by the lock file.
    if (m_dataLock.take(m_dataFile, false) == FileLock::Outcome::InUse)
        return {Opened::Outcome::InUse, {}};
    // Where an earlier run left files, they are picked up there; else the
    // files go beside the data file, unless its folder refuses new ones.
    const CompanionFiles *used = placeInUse(m_places);
    m_place = used ? used : &m_places.beside;
    Opened opened = lock(*m_place);
    if (!used && opened.outcome == Opened::Outcome::Failed) {
        makeFolders(m_recoveryFolder);
        m_place = &m_places.recovery;
        opened = lock(*m_place);
    }
    if (opened.outcome != Opened::Outcome::Ready)
        return opened;
    if (const QString failed = finishCutSave(); !failed.isEmpty()) {
        m_lock.releaseAndRemove();
        return {Opened::Outcome::Failed, failed};
    }
    // A rewrite that another run began and only it can finish: the file
    // holds neither its old records nor the new ones. This run's own goes
    // on from its pending file.
    if (const QString pending = rewriteMarkOf(m_dataFile); !pending.isEmpty() && pending != m_place->pending) {
        m_lock.releaseAndRemove();
        return {Opened::Outcome::Unfinished, pending};
    }
    return opened;
}

RegisterFiles::Opened RegisterFiles::lock(const CompanionFiles &place)
{
    // Whatever the file holds (nothing, after a power cut; another host's
    // name) does not count: only a lock that a running process holds.
    switch (m_lock.take(place.lock, true)) {
    case FileLock::Outcome::Held:
        shareAccessOf(place.lock, m_dataFile);
        return {};
    case FileLock::Outcome::InUse:
        return {Opened::Outcome::InUse, {}};
    case FileLock::Outcome::NotThere:
    case FileLock::Outcome::Failed:
        break;
    }
    return {Opened::Outcome::Failed, QStringLiteral("%1 ne moze da se napravi").arg(place.lock)};
}

// A marker with a pending file: the save counted, and its content goes in
// place now. A marker alone beside a data file: the save was done. A marker
// with neither: the new data file never lasted, so the marker's records go
// back to the journal. A pending file alone: the save never counted, and the
// journal still holds the run. A mark of this run's rewrite goes once the
// rewrite is done, or when it never began.
QString RegisterFiles::finishCutSave()
{
    const bool markedByThisPlace = rewriteMarkOf(m_dataFile) == m_place->pending;
    if (QFileInfo::exists(m_place->committed)) {
        // A marker that this account may not remove would put its pending
        // file in place again at every start, over later saves.
        if (renameRefused(m_place->committed))
            return QStringLiteral("%1 je ostavio drugi korisnik; prethodno snimanje mora da zavrsi on")
                .arg(m_place->committed);
        // A journal that a commit copied into the marker, and a crash kept
        // from being emptied, holds the marker's records a second time.
        if (renameRefused(m_place->journal) && QFileInfo(m_place->journal).size() > 0
            && readWhole(m_place->journal) == readWhole(m_place->committed)) {
            QFile journal(m_place->journal);
            if (!journal.open(QIODevice::ReadWrite) || !journal.resize(0) || !syncFile(journal))
                return journal.errorString();
        }
        if (QFileInfo::exists(m_place->pending)) {
            // The run goes on from the pending content where it cannot go in place yet.
            m_committed = true;
            m_notInstalled = install();
            if (!m_notInstalled.isEmpty())
                return {};
            m_committed = false;
        } else if (!QFileInfo::exists(m_dataFile)) {
            return renameReplacing(m_place->committed, m_place->journal);
        } else if (markedByThisPlace) {
            if (const QString failed = unmarkRewrite(m_dataFile); !failed.isEmpty())
                return failed;
        }
        QFile::remove(m_place->committed);
        syncFolderOf(m_place->committed);
    } else if (QFileInfo::exists(m_place->pending)) {
        if (markedByThisPlace) {
            if (const QString failed = unmarkRewrite(m_dataFile); !failed.isEmpty())
                return failed;
        }
        QFile::remove(m_place->pending);
    }
    return {};
}

RegisterFiles::Loaded RegisterFiles::load(Zapisi &store, PlateList &plates)
{
    Loaded loaded;
    {
        std::future<CheckedJournal> journal = checkJournalAhead(m_place->journal);
        RecordLoad load(store);
        loaded.dataFile = load.read(m_notInstalled.isEmpty() ? m_dataFile : m_place->pending);
        loaded.pendingNotInstalled = m_notInstalled;
        loaded.journal = loadCheckedJournal(load, journal.get());
    }
    OsveziTablice(store, plates);
    // A file the load could not read to its end still holds records the
    // store lacks; the save keeps that file before it replaces it.
    m_keepPreviousFile = loaded.dataFile.leftRecordsUnread();
    qint64 journalLength = loaded.journal.wholeLength;
    if (loaded.journal.outcome == JournalRead::Outcome::NotRead) {
        const QString keptAs = freeBackupName(m_place->journal);
        if (renameReplacing(m_place->journal, keptAs).isEmpty())
            loaded.unreadJournalKeptAs = keptAs;
        else
            loaded.journalStuck = loaded.journal.reason;
    } else if (loaded.journal.needsRewrite() || mayNotAppendTo(m_place->journal)) {
        // The records read stay in a journal the next start reads whole; a
        // damaged one is kept first, under a name of its own, as it was.
        if (loaded.journal.damaged()) {
            const SaveResult kept = keepPreviousFile(m_place->journal, m_place->journal, BackupBy::LinkOrCopy);
            if (kept.ok())
                loaded.unreadJournalKeptAs = kept.backupPath;
            else
                loaded.journalStuck = kept.reason;
        }
        if (loaded.journalStuck.isEmpty())
            loaded.journalStuck = rewriteJournal(m_place->journal, store, loaded.dataFile.records + 1, m_dataFile);
        journalLength = QFileInfo(m_place->journal).size();
    }
    m_journal = std::make_unique<Journal>(m_place->journal, journalLength, m_dataFile);
    return loaded;
}

QString RegisterFiles::append(const Zapis &record)
{
    return m_journal->append(record);
}

bool RegisterFiles::keepsRunRecords() const
{
    return m_committed || m_journal->holdsEveryRecord();
}

SaveResult RegisterFiles::failed(SaveResult::Stage stage, const QString &reason, bool existed) const
{
    SaveResult result;
    result.failedAt = stage;
    result.reason = reason;
    result.previousFileWhole = existed && !m_dataFileTouched;
    return result;
}

SaveResult RegisterFiles::save(const Zapisi &store)
{
    const bool existed = QFileInfo::exists(m_dataFile);
    QString backupPath;
    if (m_keepPreviousFile && existed) {
        // A file rewritten in place keeps no old bytes under a hard link.
        SaveResult kept =
            keepPreviousFile(m_dataFile, m_place->backup, rewritesInPlace() ? BackupBy::Copy : BackupBy::LinkOrCopy);
        if (!kept.ok()) {
            kept.previousFileWhole = true;
            return kept;
        }
        m_keepPreviousFile = false; // kept once is enough
        backupPath = kept.backupPath;
    }
    if (QFileInfo(m_dataFile).isFile()) {
        // A data file that its user may not write is not replaced, whatever its folder allows.
        QFile writable(m_dataFile);
        if (!writable.open(QIODevice::WriteOnly | QIODevice::Append))
            return failed(SaveResult::Stage::Open, writable.errorString(), existed);
    }
    // An earlier run's save that the start could not put in place goes first.
    if (!m_notInstalled.isEmpty()) {
        if (const QString reason = install(); !reason.isEmpty())
            return failed(SaveResult::Stage::Replace, reason, existed);
        QFile::remove(m_place->committed);
        syncFolderOf(m_place->committed);
        m_committed = false;
        m_notInstalled.clear();
    }
    // A save tried again after its commit has its pending file already.
    if (!m_committed) {
        const SaveResult written = writePending(store, m_place->pending, m_dataFile);
        if (!written.ok())
            return failed(written.failedAt, written.reason, existed);
        // The mark is on disk before the commit: a committed rewrite is then
        // marked until its pending file is gone.
        const bool marks = existed && rewritesInPlace();
        if (marks) {
            if (const QString reason = markRewrite(m_dataFile, m_place->pending); !reason.isEmpty()) {
                QFile::remove(m_place->pending);
                return failed(SaveResult::Stage::Open, reason, existed);
            }
        }
        if (const QString reason = commitJournal(); !reason.isEmpty()) {
            if (marks)
                (void)unmarkRewrite(m_dataFile); // the data file was not touched
            return failed(SaveResult::Stage::Replace, reason, existed);
        }
    }
    if (const QString reason = install(); !reason.isEmpty())
        return failed(SaveResult::Stage::Replace, reason, existed);
    if (m_committed) {
        QFile::remove(m_place->committed);
        syncFolderOf(m_place->committed);
        m_committed = false;
    }
    m_journal->startAfresh();
    SaveResult done;
    done.backupPath = backupPath;
    return done;
}

QString RegisterFiles::commitJournal()
{
    m_journal->close(); // Windows renames no open file
    if (renameRefused(m_place->journal)) {
        // Another account's journal in a sticky folder, which this one may
        // write but not rename: its records are copied into the marker, and
        // then it is emptied. A crash between the two leaves a journal that
        // is the marker's copy, which the next start empties (finishCutSave).
        if (const QString failed = copyJournalToMarker(); !failed.isEmpty())
            return failed;
    } else if (QFileInfo::exists(m_place->journal)) {
        if (const QString failed = renameReplacing(m_place->journal, m_place->committed); !failed.isEmpty())
            return failed;
    } else if (rewritesInPlace()) {
        // No journal, but the rewrite in place must be finished by the next start if it is cut short.
        QFile marker(m_place->committed);
        if (!marker.open(QIODevice::WriteOnly) || !syncFile(marker))
            return marker.errorString();
        syncFolderOf(m_place->committed);
    } else {
        return {}; // the rename of the pending file is a commit of its own
    }
    m_committed = true;
    return {};
}

QString RegisterFiles::copyJournalToMarker()
{
    QFile journal(m_place->journal);
    if (!journal.open(QIODevice::ReadWrite))
        return journal.errorString();
    const QByteArray records = journal.readAll();
    QFile marker(m_place->committed);
    if (!marker.open(QIODevice::WriteOnly) || !writeAll(marker, records) || !syncFile(marker))
        return marker.errorString();
    syncFolderOf(m_place->committed);
    if (!journal.resize(0) || !syncFile(journal))
        return journal.errorString();
    return {};
}

bool RegisterFiles::rewritesInPlace() const
{
    if (m_place->inPlace || onlyRewritableInPlace(m_dataFile))
        return true;
    // A previous file kept by a hard link is a name that must keep the old
    // bytes, so it does not count, here nor at the start that finishes a
    // save cut short.
    int names = linkCount(m_dataFile);
    for (int n = 1;; ++n) {
        const QString kept = backupName(m_place->backup, n);
        if (!QFileInfo::exists(kept))
            break;
        names -= sameExistingFile(kept, m_dataFile);
    }
    return names > 1;
}

// Puts the pending file in the data file's place.
QString RegisterFiles::install()
{
    if (!rewritesInPlace()) {
        // The new file is locked as it takes the data file's name; a
        // register that opened the old file finds, once it holds that, that
        // the name has moved on, and locks again (FileLock::take).
        FileLock next(LockByte::Run);
        if (const QString failed = replaceKeepingIdentity(m_place->pending, m_dataFile, next); !failed.isEmpty())
            return failed;
        if (next.held())
            m_dataLock = std::move(next);
        return {};
    }
    // The data file is rewritten from the pending file; a crash in the
    // middle is mended from it at the next start. Readers of every account
    // can see that the rewrite is under way. A pending file already gone
    // was put in place whole: only the mark is left.
    if (!QFileInfo::exists(m_place->pending))
        return unmarkRewrite(m_dataFile);
    QFile from(m_place->pending);
    if (!from.open(QIODevice::ReadOnly))
        return from.errorString();
    FileLock rewriting(LockByte::Rewrite);
    rewriting.take(m_dataFile, true);
    QFile to(m_dataFile);
    m_dataFileTouched = true;
    if (!to.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return to.errorString();
    // Only the bytes from the first that differs are written: never a cut
    // to nothing first.
    const qint64 same = agreeingStart(to, from);
    if (!to.seek(same) || !from.seek(same))
        return to.errorString();
    for (;;) {
        const QByteArray block = from.read(CopyBlock);
        if (block.isEmpty())
            break;
        if (!writeAll(to, block))
            return to.errorString();
    }
    if (from.error() != QFileDevice::NoError)
        return from.errorString();
    if (!to.resize(from.size()) || !syncFile(to))
        return to.errorString();
    from.close();
    QFile::remove(m_place->pending);
    syncFolderOf(m_place->pending);
    if (const QString failed = unmarkRewrite(m_dataFile); !failed.isEmpty())
        return failed;
    if (!m_dataLock.held())
        m_dataLock.take(m_dataFile, false);
    return {};
}
