#pragma once

#include "store/platelist.h"
#include "store/zapisi.h"

#include <QString>

#include <memory>

class QIODevice;
class RecordIdMaker;
class RecordReader;

// The data file: six lines per record (Tablica, Grupa, Model, Radnik, Usluga,
// Datum), each ended by CR LF, in the data file's code page; nothing else.

// Where the register keeps its data file.
QString dataFilePath();

struct [[nodiscard]] LoadResult
{
    enum class Outcome {
        Complete,          // read to its end
        NoFile,            // nothing there: the normal first run
        NotOpened,         // there, but it could not be opened
        EndedInsideRecord, // the last record lacks lines; it is kept as far as it goes
        ReadFailed,        // a read failed before the end
        BeingWritten,      // a register was saving it at every try of a reader (loadLatest)
        RewriteUnfinished, // a rewrite in place was cut short; the records are in another run's pending file (loadLatest)
    };
    Outcome outcome = Outcome::Complete;
    QString reason;         // the system's words, for NotOpened and ReadFailed
    Zapisi::Slot records = 0; // slots appended, a partial last one included

    // The file holds records that the store lacks, so a save must keep it.
    bool leftRecordsUnread() const
    {
        return outcome == Outcome::NotOpened || outcome == Outcome::ReadFailed || outcome == Outcome::BeingWritten
               || outcome == Outcome::RewriteUnfinished;
    }
};

// Appends the records of files to the store, one file after the other, as
// one load: the data file and then a journal are read as fast as one file
// into an empty store, which two loads would not be. A file whose last
// record lacks lines keeps it as short as it is. Plates added are indexed
// when the load ends.
//
// A large file read into an empty store is split at a record near its
// middle, and the two parts are read at once, on two processors; the store
// comes out as a read in one go leaves it.
class RecordLoad
{
public:
    // Files from this size on are read in two parts; an unlimited size
    // where only one processor is there to read them.
    static qint64 splitFromDefault();

    explicit RecordLoad(Zapisi &store, qint64 splitFrom = splitFromDefault());
    ~RecordLoad();
    RecordLoad(const RecordLoad &) = delete;
    RecordLoad &operator=(const RecordLoad &) = delete;

    LoadResult read(const QString &path);
    LoadResult read(QIODevice &device, qsizetype blockSize = qsizetype(1) << 16);
    // Reads `device`, whose second part, if it is split, comes from `again`,
    // a second device at the start of the same bytes.
    LoadResult read(QIODevice &device, QIODevice &again, qsizetype blockSize = qsizetype(1) << 16);

private:
    // Reads the reader's records into the store; the plates added are not
    // indexed yet.
    LoadResult readRecords(RecordReader &reader, const QIODevice &device);
    bool splits(const QIODevice &device, const QIODevice &again) const;

    Zapisi &m_store;
    const qint64 m_splitFrom;
    std::unique_ptr<RecordIdMaker> m_idMaker; // one for all files, so their lines are recognised as one
};

// Appends every record of the file to the store, then rebuilds the plate
// list; a load that stops early leaves the rebuild to its caller.
LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, const QString &path);
LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, QIODevice &device,
                         qsizetype blockSize = qsizetype(1) << 16);

struct [[nodiscard]] SaveResult
{
    enum class Stage {
        Done,
        Backup,  // the previous file could not be kept
        Open,    // the new file could not be made
        Write,   // writing the new file failed
        Commit,  // the new file could not be finished
        Replace, // the finished new file could not take the old one's place
    };
    Stage failedAt = Stage::Done;
    QString reason;     // the system's words when it failed
    QString backupPath; // where the previous file was kept, if it was
    bool previousFileWhole = false; // after a failure: there was a file, and it is as it was

    bool ok() const { return failedAt == Stage::Done; }
};

// What a save does with the file it replaces: a file the load could not read
// to its end still holds records the store lacks, so it is kept.
enum class PreviousFile { Replace, KeepAsBackup };

// Replaces the file with every record whose plate is not empty, in slot
// order. The new file is written beside the old one and renamed over it, so
// a failure at any point leaves the previous file whole. KeepAsBackup first
// keeps the previous file under a free name "<path>.bak", "<path>.bak2", ...
SaveResult SnimiPodatke(const Zapisi &store, const QString &path, PreviousFile previous = PreviousFile::Replace);
[[nodiscard]] bool SnimiPodatke(const Zapisi &store, QIODevice &device);

// The n-th name a kept copy of `base` may take: "<base>.bak", "<base>.bak2", ...
QString backupName(const QString &base, int n);
// The first of them that is free.
QString freeBackupName(const QString &base);
// A hard link costs nothing and needs no read access, but only a file that
// is replaced by a rename keeps its old bytes under it; one rewritten in
// place needs a copy.
enum class BackupBy { LinkOrCopy, Copy };
// Keeps the file at `path` under freeBackupName(backupBase), a hard link
// falling back to a copy of its bytes. A symbolic link is followed.
SaveResult keepPreviousFile(const QString &path, const QString &backupBase, BackupBy by);

// One record as the data file holds it: six lines, each ended by CR LF.
QByteArray recordLines(const Zapis &record);
