#pragma once

#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/filelock.h"
#include "store/safekeeping/journal.h"

#include <memory>

// The files of one register on its data file, for the whole run: the lock
// that keeps a second register off the file, the journal that keeps every
// record from the moment it is made, and the save that puts the run into the
// data file. A crash at any point of a save loses no record and doubles none:
// the new content is first written whole to a pending file; renaming the
// journal to its committed name is the one step that makes the save count;
// then the pending file takes the data file's place. The next start finishes
// whatever a crash left of that. The new file takes the data file's
// permissions and owners; a data file with other names, which a rename would
// split from it, is rewritten in place from the pending file instead, as
// where the data file's folder refuses new files. While such a rewrite is
// under way the data file carries a mark (rewritemark.h), so that a crash in
// the middle of it stops every account's register until it is finished.
class RegisterFiles
{
public:
    explicit RegisterFiles(const QString &dataFile, const QString &recovery = recoveryFolder());
    ~RegisterFiles();

    struct Opened
    {
        enum class Outcome {
            Ready,
            InUse,
            Failed,
            Unfinished, // a rewrite in place was cut short, and its pending file is another run's
        };
        Outcome outcome = Outcome::Ready;
        QString reason; // the system's words, for Failed; the pending file that finishes the rewrite, for Unfinished
    };
    // Takes the lock, then finishes a save that a crash cut short. Reads no
    // record. Where that save's new content cannot be put in place now, the
    // run goes on from it, and the save puts it in place first.
    Opened open();

    struct Loaded
    {
        LoadResult dataFile;
        JournalRead journal;
        QString unreadJournalKeptAs; // a journal that could not be read, or was damaged, kept as it was under this name
        QString journalStuck; // why such a journal could not be kept aside, or written afresh; the run must not begin
        QString pendingNotInstalled; // why a save cut short could not be put in place at the start; its content was loaded
    };
    // The data file's records, then the journal's. A journal that cannot be
    // read is never deleted: it is moved aside, and a new one begins. A
    // damaged one is kept under another name, and the journal is written
    // afresh with the entries that could be read, as is one of the earlier
    // versions' format.
    Loaded load(Zapisi &store, PlateList &plates);

    // An empty text once the record is on disk, else the system's reason.
    QString append(const Zapis &record);
    // Whether a run ended now would find all its records again at the next start.
    bool keepsRunRecords() const;
    SaveResult save(const Zapisi &store);

    const QString &journalPath() const { return m_place->journal; }

private:
    Opened lock(const CompanionFiles &place);
    QString finishCutSave();
    QString commitJournal();
    QString copyJournalToMarker();
    QString install();
    bool rewritesInPlace() const;
    SaveResult failed(SaveResult::Stage stage, const QString &reason, bool existed) const;

    const QString m_dataFile; // symbolic links followed
    const QString m_recoveryFolder;
    const JournalPlaces m_places;
    const CompanionFiles *m_place;
    FileLock m_dataLock{LockByte::Run}; // on the data file: met by every register, whoever runs it
    FileLock m_lock{LockByte::Run};     // on the lock file: the lock while there is no data file yet
    std::unique_ptr<Journal> m_journal;
    bool m_keepPreviousFile = false;
    bool m_committed = false;       // a save's commit is on disk; its pending file waits to be put in place
    QString m_notInstalled;         // why the start could not put an earlier run's pending file in place
    bool m_dataFileTouched = false; // an in-place rewrite has begun
};
