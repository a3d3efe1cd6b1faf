#pragma once

#include "store/platelist.h"
#include "store/zapisi.h"

#include <QString>

class QIODevice;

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
    };
    Outcome outcome = Outcome::Complete;
    QString reason;         // the system's words, for NotOpened and ReadFailed
    Zapisi::Slot records = 0; // slots appended, a partial last one included

    // The file holds records that the store lacks, so a save must keep it.
    bool leftRecordsUnread() const { return outcome == Outcome::NotOpened || outcome == Outcome::ReadFailed; }
};

// Appends every record of the file to the store, then rebuilds the plate
// list; a load that stops early leaves the rebuild to its caller.
LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, const QString &path);
LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, QIODevice &device,
                         qsizetype blockSize = qsizetype(1) << 16);

struct [[nodiscard]] SaveResult
{
    enum class Stage { Done, Backup, Open, Write, Commit };
    Stage failedAt = Stage::Done;
    QString reason;     // the system's words when it failed
    QString backupPath; // where the previous file was kept, if it was

    bool ok() const { return failedAt == Stage::Done; }
};

// Replaces the file with every record whose plate is not empty, in slot
// order. The new file is written beside the old one and renamed over it, so
// a failure at any point leaves the previous file whole. With keepPrevious,
// the previous file is first kept under a free name "<path>.bak", "<path>.bak2", ...
SaveResult SnimiPodatke(const Zapisi &store, const QString &path, bool keepPrevious = false);
[[nodiscard]] bool SnimiPodatke(const Zapisi &store, QIODevice &device);
