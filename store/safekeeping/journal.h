#pragma once

#include "store/moddeklaracije.h"

#include <QFile>
#include <QString>

// The journal keeps the records of a run from the moment each is made until a
// save has put them into the data file. It is written in the data file's own
// format, one record after the other, each flushed to disk before the click
// that made it returns; at start it is read after the data file.

// The files that go with a data file, all in one place.
struct CompanionFiles
{
    QString journal;   // the records made since the last save
    QString committed; // the journal once a save has taken it in: the pending file is complete
    QString pending;   // the data file's complete new content, before it is put in place
    QString lock;      // held by the register that runs on the data file
    QString backup;    // the first name tried for a kept copy of the previous data file
    bool inPlace;      // the data file is rewritten in place rather than replaced by a rename
};

// Beside the data file; or, where the data file's folder refuses new files,
// in a recovery folder of the user's, under names made from the data file's path.
struct JournalPlaces
{
    CompanionFiles beside;
    CompanionFiles recovery;
};
JournalPlaces journalPlaces(const QString &dataFile, const QString &recoveryFolder);

// The user's recovery folder, shared by every program that reads a register's files.
QString recoveryFolder();

// The file that `path` names, symbolic links followed, as an absolute path.
QString resolvedPath(const QString &path);

// The place that holds files of a register on the data file, beside first;
// none when neither does.
const CompanionFiles *placeInUse(const JournalPlaces &places);

// The length of the complete entries at the start of a journal's bytes: six
// lines each, the sixth ended by CR LF. What follows is a torn last entry.
qsizetype wholeEntriesLength(QByteArrayView bytes);

struct JournalRead
{
    enum class Outcome {
        None,    // no journal: no record made since the last save
        Read,    // its complete entries are in the store
        NotRead, // there, but it could not be read
    };
    Outcome outcome = Outcome::None;
    QString reason;          // the system's words, for NotRead
    qint64 wholeLength = 0;  // bytes of complete entries; a torn tail follows
    Zapisi::Slot records = 0;
};
// Appends the journal's complete entries to the store, as part of a load
// that has read the data file before.
JournalRead readJournal(RecordLoad &load, const QString &path);

// Reads what a register on dataFile holds now: the data file (or a finished save not yet put in place) and then the records of a run in progress. Touches nothing.
// BeingWritten when a save was under way while it read: what the store got
// is not the whole, and a later read may well be.
LoadResult loadLatest(Zapisi &store, PlateList &plates, const QString &dataFile);

// Appends records to a journal, each on disk before append() returns.
class Journal
{
public:
    // A journal at `path` that starts with `wholeLength` bytes of complete
    // entries; anything after them is cut before the first append.
    Journal(QString path, qint64 wholeLength);

    // An empty text when the record is on disk; else the system's reason,
    // and the journal is left as it was before.
    QString append(const Zapis &record);
    // Every record given to append() is on disk.
    bool holdsEveryRecord() const { return m_missed == 0; }

    void close() { m_file.close(); }
    // A save has taken the journal in; the next record begins a new one.
    void startAfresh();

private:
    QString openForAppend();

    QString m_path;
    qint64 m_length;
    QFile m_file;
    int m_missed = 0;
    bool m_broken = false; // a failed append could not be cut off again
};
