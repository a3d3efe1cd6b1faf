#pragma once

#include "store/moddeklaracije.h"

#include <QFile>
#include <QString>

#include <future>

// The journal keeps the records of a run from the moment each is made until a
// save has put them into the data file. Each record is one entry, flushed to
// disk before the click that made it returns; at start it is read after the
// data file. The file begins with the line JournalMagic; each entry is a
// header line "@LLLLLLLL CCCCCCCC RRRRRRRR SSSSSSSS" (the length of its
// record and the CRC-32 of its bytes, then its id: its run's and its place in
// the run, all in 8 hex digits; earlier versions wrote no id) and then the
// record as the data file holds it, six lines ended by CR LF. A damaged entry
// is found by its checksum, the entries after it by their headers, and an
// entry repeated by its id.

inline constexpr char JournalMagic[] = "Blistana dnevnik 2\r\n";

// The id of an entry: its run's, drawn at random, and its place in the run,
// from 1 on. A journal that holds one id twice holds one record twice.
struct EntryId
{
    EntryId(); // a new run's, before its first entry
    EntryId(quint32 run, quint32 sequence) : run(run), sequence(sequence) {}
    quint32 run;
    quint32 sequence = 0;
};

// One record as a journal entry: its header line and its six lines; with
// the entry's id in the header, as the register writes it.
QByteArray journalEntry(const Zapis &record);
QByteArray journalEntry(const Zapis &record, EntryId id);

// The journal of earlier versions held the records alone, in the data file's
// format. The length of the complete records at the start of such a journal's
// bytes: six lines each, the sixth ended by CR LF. What follows is a torn last
// record.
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
    int unreadEntries = 0;   // damaged entries (or stretches of damage) that were passed over
    int recoveredEntries = 0; // damaged entries whose record was read all the same: only the length was wrong
    int repeatedEntries = 0; // entries with the id of one read before, whose record was read once
    bool previousFormat = false; // holds records in the earlier versions' format
    bool firstLineDamaged = false; // the magic alone was damaged, and every entry is whole
    bool shiftedRecords = false; // the earlier format, its lines out of place (a wash's sixth line is no date): none is loaded

    bool damaged() const
    {
        return unreadEntries > 0 || recoveredEntries > 0 || repeatedEntries > 0 || firstLineDamaged || shiftedRecords;
    }
    // The journal must be written afresh before a record is appended to it.
    bool needsRewrite() const { return damaged() || previousFormat; }
};
// Appends the journal's whole, undamaged entries to the store, as part of a
// load that has read the data file before: those before damage and after it.
// A torn last entry, cut short by a crash, was never acknowledged and is
// passed over without counting as damage.
JournalRead readJournal(RecordLoad &load, const QString &path);
JournalRead readJournalBytes(RecordLoad &load, QByteArray bytes);

// The same in two steps: the journal read and its entries checked, which
// needs no store, and then its records loaded.
struct CheckedJournal
{
    JournalRead read;  // all but the records' count
    QByteArray records; // of the whole, undamaged entries, in the data file's format
};
CheckedJournal checkJournalBytes(QByteArray bytes);
CheckedJournal checkJournalFile(const QString &path);
JournalRead loadCheckedJournal(RecordLoad &load, CheckedJournal journal);
// The journal at `path` read and checked on a thread of its own, where there
// is a second processor, while the data file is loaded on this one: then its
// bytes and checksums cost the start nothing but its records' load.
std::future<CheckedJournal> checkJournalAhead(const QString &path);

// Replaces the journal, at once and whole, by one that holds the store's
// records from `first` on: a journal of the earlier format, a damaged one, or
// one that another account left and this one may not write is written afresh
// with what was read from it, with the data file's group and permissions
// (shareAccessOf). An empty text when it is on disk, else the system's
// reason, and the journal is as it was.
QString rewriteJournal(const QString &path, const Zapisi &store, Zapisi::Slot first, const QString &dataFile);

// Appends records to a journal, each on disk before append() returns.
class Journal
{
public:
    // A journal at `path` that starts with `wholeLength` bytes of complete
    // entries (none: not there, or to be begun again); anything after them is
    // cut before the first append. A journal it makes takes the group and
    // permissions of `dataFile`, when given (shareAccessOf).
    Journal(QString path, qint64 wholeLength, QString dataFile = {});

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
    QString m_dataFile;
    QFile m_file;
    int m_missed = 0;
    EntryId m_id; // of the last entry appended
    bool m_broken = false; // a failed append could not be cut off again
};
