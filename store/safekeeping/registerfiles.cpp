#include "store/safekeeping/registerfiles.h"

#include "store/safekeeping/durable.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The pending file counts only once a commit marks it complete, so it is
// written straight, and removed again when that fails.
SaveResult writePending(const Zapisi &store, const QString &path)
{
    QFile file(path);
    // Unbuffered, as the save writes in large blocks of its own.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {SaveResult::Stage::Open, file.errorString(), {}};
    if (!SnimiPodatke(store, file) || !syncFile(file)) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(path);
        return {SaveResult::Stage::Write, reason, {}};
    }
    return {};
}

} // namespace

RegisterFiles::RegisterFiles(const QString &dataFile, const QString &recovery)
    : m_dataFile(resolvedPath(dataFile))
    , m_recoveryFolder(recovery)
    , m_places(journalPlaces(m_dataFile, recovery))
    , m_place(&m_places.beside)
{
}

RegisterFiles::~RegisterFiles() = default;

RegisterFiles::Opened RegisterFiles::open()
{
    // Where an earlier run left files, they are picked up there; else the
    // files go beside the data file, unless its folder refuses new ones.
    const CompanionFiles *used = placeInUse(m_places);
    m_place = used ? used : &m_places.beside;
    Opened opened = lock(*m_place);
    if (!used && opened.outcome == Opened::Outcome::Failed) {
        QDir().mkpath(m_recoveryFolder);
        m_place = &m_places.recovery;
        opened = lock(*m_place);
    }
    if (opened.outcome != Opened::Outcome::Ready)
        return opened;
    if (const QString failed = finishCutSave(); !failed.isEmpty()) {
        m_lock.reset();
        return {Opened::Outcome::Failed, failed};
    }
    return opened;
}

RegisterFiles::Opened RegisterFiles::lock(const CompanionFiles &place)
{
    auto lock = std::make_unique<QLockFile>(place.lock);
    lock->setStaleLockTime(0); // only the lock of a process that is gone is stale
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return {};
    }
    if (lock->error() == QLockFile::LockFailedError)
        return {Opened::Outcome::InUse, {}};
    return {Opened::Outcome::Failed, QStringLiteral("%1 ne moze da se napravi").arg(place.lock)};
}

// A marker with a pending file: the save counted, and its content goes in
// place now. A marker alone: the save was done. A pending file alone: the
// save never counted, and the journal still holds the run.
QString RegisterFiles::finishCutSave()
{
    if (QFileInfo::exists(m_place->committed)) {
        if (QFileInfo::exists(m_place->pending)) {
            m_committed = true;
            if (const QString failed = install(); !failed.isEmpty())
                return failed;
            m_committed = false;
        }
        QFile::remove(m_place->committed);
        syncFolderOf(m_place->committed);
    } else if (QFileInfo::exists(m_place->pending)) {
        QFile::remove(m_place->pending);
    }
    return {};
}

RegisterFiles::Loaded RegisterFiles::load(Zapisi &store, PlateList &plates)
{
    Loaded loaded;
    {
        RecordLoad load(store);
        loaded.dataFile = load.read(m_dataFile);
        loaded.journal = readJournal(load, m_place->journal);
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
    } else if (loaded.journal.needsRewrite()) {
        // The records read stay in a journal the next start reads whole; a
        // damaged one is kept first, under a name of its own, as it was.
        if (loaded.journal.unreadEntries > 0) {
            const SaveResult kept = keepPreviousFile(m_place->journal, m_place->journal, BackupBy::LinkOrCopy);
            if (kept.ok())
                loaded.unreadJournalKeptAs = kept.backupPath;
            else
                loaded.journalStuck = kept.reason;
        }
        if (loaded.journalStuck.isEmpty())
            loaded.journalStuck = rewriteJournal(m_place->journal, store, loaded.dataFile.records + 1);
        journalLength = QFileInfo(m_place->journal).size();
    }
    m_journal = std::make_unique<Journal>(m_place->journal, journalLength);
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
        SaveResult kept = keepPreviousFile(m_dataFile, m_place->backup, m_place->inPlace ? BackupBy::Copy : BackupBy::LinkOrCopy);
        if (!kept.ok()) {
            kept.previousFileWhole = true;
            return kept;
        }
        m_keepPreviousFile = false; // kept once is enough
        backupPath = kept.backupPath;
    }
    // A save tried again after its commit has its pending file already.
    if (!m_committed) {
        const SaveResult written = writePending(store, m_place->pending);
        if (!written.ok())
            return failed(written.failedAt, written.reason, existed);
        if (const QString reason = commitJournal(); !reason.isEmpty())
            return failed(SaveResult::Stage::Replace, reason, existed);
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
    if (QFileInfo::exists(m_place->journal)) {
        if (const QString failed = renameReplacing(m_place->journal, m_place->committed); !failed.isEmpty())
            return failed;
    } else if (m_place->inPlace) {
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

// Puts the pending file in the data file's place.
QString RegisterFiles::install()
{
    if (!m_place->inPlace)
        return renameReplacing(m_place->pending, m_dataFile);
    // The data file's folder takes no new file, so the data file is
    // rewritten from the pending file; a crash in the middle is mended from
    // it at the next start.
    QFile from(m_place->pending);
    if (!from.open(QIODevice::ReadOnly))
        return from.errorString();
    QFile to(m_dataFile);
    m_dataFileTouched = true;
    if (!to.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return to.errorString();
    for (;;) {
        const QByteArray block = from.read(qint64(1) << 20);
        if (block.isEmpty())
            break;
        if (!writeAll(to, block))
            return to.errorString();
    }
    if (from.error() != QFileDevice::NoError)
        return from.errorString();
    if (!syncFile(to))
        return to.errorString();
    from.close();
    QFile::remove(m_place->pending);
    return {};
}
