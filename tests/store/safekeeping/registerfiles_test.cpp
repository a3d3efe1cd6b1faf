#include "store/safekeeping/registerfiles.h"

#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/journal.h"
#include "store/safekeeping/loadlatest.h"
#include "store/safekeeping/rewritemark.h"
#include "tests/store/safekeeping/cars.h"
#include "tests/support/encoding.h"
#include "tests/support/fileid.h"
#include "tests/support/files.h"
#include "tests/support/foldersnapshot.h"
#include "tests/support/journalbytes.h"
#include "tests/support/printers.h"
#include "tests/support/storerecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

// A journal left by a crash, damaged or not, and what the next start makes of it.
struct DamagedCase
{
    const char *name;
    QByteArray journal;
    std::vector<Zapis> loaded;
    int unread; // entries told as not read; the journal is then kept as it was
    int recovered = 0; // entries told as damaged whose record was read all the same, likewise
    bool firstLine = false; // told that only the first line was damaged, likewise
    bool shifted = false;   // the earlier format with its lines out of place: told, none loaded, likewise
    int repeated = 0;       // entries told as repeats, their records loaded once, likewise

    bool kept() const { return unread > 0 || recovered > 0 || firstLine || shifted || repeated > 0; }
};

// Whole is built from these at program start, and constants in one file are set up in the order
// they are written, so these must stay above it.
const Zapis E1 = card("BG1"), E2 = wash("BG1"), E3 = card("NS2"), E4 = wash("NS2");
const std::vector<Zapis> DataFileRecords{card("KG7")};

// Joins the parts as they are behind the journal's first line and adds no line ends or headers, so
// a damaged part brings its own CR LF.
QByteArray framed(std::initializer_list<QByteArray> parts)
{
    QByteArray bytes = JournalMagic;
    for (const QByteArray &part : parts)
        bytes += part;
    return bytes;
}

QByteArray entry(const Zapis &record)
{
    return journalEntry(record);
}

// As the register writes it: with its run's id and its place in the run.
QByteArray entry(const Zapis &record, quint32 sequence)
{
    return journalEntry(record, EntryId(0x5eed, sequence));
}

QByteArray withInserted(QByteArray bytes, qsizetype at, const QByteArray &inserted)
{
    // The header keeps the old length and checksum. At 22, two bytes past the 20-byte header, the
    // added CR makes both of them wrong.
    return bytes.insert(at, inserted);
}

QByteArray withChanged(QByteArray bytes, qsizetype at)
{
    // Flips one bit, so the byte always changes and the length never does: the S at 21 of E3
    // becomes s, and only the checksum can tell. At 3 it turns a length digit 0 (0x30) into 0x10,
    // which is no hex digit.
    bytes[at] = char(bytes[at] ^ 0x20);
    return bytes;
}

// The entry with another length in its header, its record as it was.
QByteArray withLength(const QByteArray &entry, quint32 length)
{
    return entry.first(1) + QByteArray::number(length, 16).rightJustified(8, '0') + entry.sliced(9);
}

// The header's hex digits as capitals, which the journal never writes.
QByteArray withCapitalHeader(const QByteArray &entry)
{
    // The 18 bytes are the @, two groups of eight digits and the space between. A header without a
    // digit from a to f would come back unchanged, so the case needs an entry that has one.
    return entry.first(18).toUpper() + entry.sliced(18);
}

const QByteArray Whole = framed({entry(E1), entry(E2), entry(E3), entry(E4)});

class DamagedJournal : public testing::TestWithParam<DamagedCase>
{
protected:
    QString dataFile() const { return m_dir.filePath(u"blistana.txt"_qs); }
    QString journal() const { return dataFile() + u".journal"_qs; }
    QString recovery() const { return m_dir.filePath(u"recovery"_qs); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_P(DamagedJournal, LoadsEveryWholeEntryAroundTheDamageKeepsTheJournalAndTellsHowManyWereLost)
{
    const DamagedCase &c = GetParam();
    writeFile(dataFile(), dataFileBytes(DataFileRecords));
    writeFile(journal(), c.journal);
    std::vector<Zapis> expected = DataFileRecords;
    expected.insert(expected.end(), c.loaded.begin(), c.loaded.end());
    {
        RegisterFiles files(dataFile(), recovery());
        ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
        Zapisi store;
        PlateList plates;
        const RegisterFiles::Loaded loaded = files.load(store, plates);
        EXPECT_EQ(recordsOf(store), expected);
        EXPECT_EQ(loaded.journal.unreadEntries, c.unread);
        EXPECT_EQ(loaded.journal.recoveredEntries, c.recovered);
        EXPECT_EQ(loaded.journal.firstLineDamaged, c.firstLine);
        EXPECT_EQ(loaded.journal.shiftedRecords, c.shifted);
        EXPECT_EQ(loaded.journal.repeatedEntries, c.repeated);
        EXPECT_EQ(loaded.journalStuck, u"");
        if (c.kept()) {
            EXPECT_EQ(loaded.unreadJournalKeptAs, journal() + u".bak"_qs);
            EXPECT_EQ(readWholeFile(journal() + u".bak"_qs), c.journal) << "kept as it was";
        } else {
            EXPECT_EQ(loaded.unreadJournalKeptAs, u"");
        }
        // A crash now: the records read are in a journal of their own.
    }
    {
        RegisterFiles files(dataFile(), recovery());
        ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
        Zapisi store;
        PlateList plates;
        const RegisterFiles::Loaded loaded = files.load(store, plates);
        EXPECT_EQ(recordsOf(store), expected) << "at the next start";
        EXPECT_EQ(loaded.journal.unreadEntries, 0) << "told once";
        EXPECT_EQ(loaded.journal.recoveredEntries, 0) << "told once";
        EXPECT_FALSE(loaded.journal.needsRewrite());
        store.append(E1);
        ASSERT_EQ(files.append(E1), u"");
        ASSERT_TRUE(files.save(store).ok());
        expected.push_back(E1);
    }
    EXPECT_EQ(readWholeFile(dataFile()), dataFileBytes(expected));
    QStringList left{u"blistana.txt"_qs};
    if (c.kept())
        left << u"blistana.txt.journal.bak"_qs;
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), left) << "the save keeps a damaged journal";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJournal,
    testing::Values(
        DamagedCase{"whole", Whole, {E1, E2, E3, E4}, 0},
        DamagedCase{"whole_with_ids", framed({entry(E1, 1), entry(E2, 2), entry(E3, 3), entry(E4, 4)}), {E1, E2, E3, E4}, 0},
        // The same record twice is two washes when their entries are two.
        DamagedCase{"one_record_in_two_entries", framed({entry(E2, 1), entry(E2, 2)}), {E2, E2}, 0},
        // One entry twice, as a disk or a copy may repeat a block: read once.
        DamagedCase{"entry_repeated", framed({entry(E1, 1), entry(E2, 2), entry(E2, 2), entry(E3, 3), entry(E4, 4)}),
                    {E1, E2, E3, E4}, 0, 0, false, false, 1},
        DamagedCase{"entries_repeated_after_the_last", framed({entry(E1, 1), entry(E2, 2), entry(E1, 1), entry(E2, 2)}),
                    {E1, E2}, 0, 0, false, false, 2},
        DamagedCase{"torn_header_with_an_id", framed({entry(E1, 1), entry(E2, 2), entry(E3, 3).left(30)}), {E1, E2}, 0},
        DamagedCase{"garbage_line_in_the_middle", framed({entry(E1), entry(E2), "SMECE\r\n", entry(E3), entry(E4)}),
                    {E1, E2, E3, E4}, 1},
        DamagedCase{"lone_cr_in_an_entry", framed({entry(E1), withInserted(entry(E2), 22, "\r"), entry(E3), entry(E4)}),
                    {E1, E3, E4}, 1},
        DamagedCase{"byte_changed_in_an_entry", framed({entry(E1), entry(E2), withChanged(entry(E3), 21), entry(E4)}),
                    {E1, E2, E4}, 1},
        DamagedCase{"header_changed", framed({entry(E1), withChanged(entry(E2), 3), entry(E3), entry(E4)}),
                    {E1, E3, E4}, 1},
        DamagedCase{"header_in_capitals", framed({entry(E1), withCapitalHeader(entry(E2)), entry(E3), entry(E4)}),
                    {E1, E3, E4}, 1},
        // The checksum of no bytes is 0: an entry needs its lines all the same.
        DamagedCase{"empty_entry_whose_checksum_holds", framed({entry(E1), "@00000000 00000000\r\n", entry(E2)}),
                    {E1, E2}, 1},
        DamagedCase{"length_past_the_end_in_the_middle",
                    framed({entry(E1), entry(E2), "@ffffffff 826d39c0\r\n", entry(E3), entry(E4)}), {E1, E2, E3, E4}, 1},
        // A length alone that is wrong leaves a whole record whose checksum
        // holds: it is read, and the journal is damaged all the same. A crash
        // cuts a record short; it does not make it whole with a wrong length.
        DamagedCase{"length_past_the_end_in_the_last_entry",
                    framed({entry(E1), entry(E2), entry(E3), withLength(entry(E4), 0x7fffffff)}), {E1, E2, E3, E4}, 0, 1},
        DamagedCase{"length_short_in_the_last_entry", framed({entry(E1), entry(E2), entry(E3), withLength(entry(E4), 5)}),
                    {E1, E2, E3, E4}, 0, 1},
        DamagedCase{"length_wrong_in_the_middle", framed({entry(E1), withLength(entry(E2), 0x100), entry(E3), entry(E4)}),
                    {E1, E2, E3, E4}, 0, 1},
        DamagedCase{"length_and_a_byte_wrong_in_the_last_entry",
                    framed({entry(E1), entry(E2), entry(E3), withChanged(withLength(entry(E4), 0x7fffffff), 25)}),
                    {E1, E2, E3}, 1},
        DamagedCase{"lf_only_line_ends", QByteArray(Whole).replace("\r\n", "\n"), {}, 4},
        DamagedCase{"ten_megabyte_line",
                    framed({entry(E1), entry(E2), QByteArray(10 << 20, 'x') + "\r\n", entry(E3), entry(E4)}),
                    {E1, E2, E3, E4}, 1},
        // The first line alone: every entry is whole, and that is told.
        DamagedCase{"first_line_damaged", withChanged(Whole, 0), {E1, E2, E3, E4}, 0, 0, true},
        DamagedCase{"first_line_and_first_header_damaged", withChanged(withChanged(Whole, 0), 22), {E2, E3, E4}, 1},
        DamagedCase{"last_entry_damaged", withChanged(Whole, Whole.size() - 5), {E1, E2, E3}, 1},
        DamagedCase{"two_damaged_entries_apart",
                    framed({withChanged(entry(E1), 25), entry(E2), entry(E3), withChanged(entry(E4), 30)}), {E2, E3}, 2},
        // A crash in the middle of the last append: it was never acknowledged.
        DamagedCase{"last_line_without_cr_lf", Whole.chopped(2), {E1, E2, E3}, 0},
        DamagedCase{"torn_header", Whole + entry(E1).left(7), {E1, E2, E3, E4}, 0},
        DamagedCase{"torn_after_the_fifth_line", Whole + entry(E1).chopped(4), {E1, E2, E3, E4}, 0},
        // Left by an earlier version: read once, then kept as entries.
        DamagedCase{"previous_format", dataFileBytes({E1, E2, E3, E4}), {E1, E2, E3, E4}, 0},
        DamagedCase{"previous_format_torn", dataFileBytes({E1, E2}) + "NS2\r\nA\r\n", {E1, E2}, 0},
        // A plate that looks like an entry's header is still a plate there.
        DamagedCase{"previous_format_plate_like_a_header",
                    dataFileBytes({E1, card("@00000014 73627c82"), E3}), {E1, card("@00000014 73627c82"), E3}, 0},
        // A stray line shifts every record after it into cards that never were.
        DamagedCase{"previous_format_garbage_line", dataFileBytes({E1, E2}) + "SMECE\r\n" + dataFileBytes({E3, E4}),
                    {}, 0, 0, false, true},
        DamagedCase{"previous_format_garbage_line_among_cards",
                    "SMECE\r\n" + dataFileBytes({E1, E3, card("KG2")}), {}, 0, 0, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// The files a save leaves behind when a crash cuts it short, and what the
// next start must make of them.
struct CutSaveCase
{
    const char *name;
    bool inRecovery; // the data file's folder refused new files
    // The commit marker is there; it holds the run's records alone, not the whole new data file.
    bool committed;
    // The new data file is written but not yet in place: whole after the commit, cut short before
    // it.
    bool pending;
    bool journal;
    std::vector<Zapis> expected;
};

const std::vector<Zapis> OldRecords{card("BG1")};
const std::vector<Zapis> RunRecords{wash("BG1"), card("NS2")};
const std::vector<Zapis> AllRecords{card("BG1"), wash("BG1"), card("NS2")};

// Where the account's own data goes, the recovery folder among it; each
// test has its own.
#ifdef Q_OS_WIN
constexpr char DataHome[] = "LOCALAPPDATA";
#else
constexpr char DataHome[] = "XDG_DATA_HOME";
#endif

class CutSave : public testing::TestWithParam<CutSaveCase>
{
protected:
    void SetUp() override
    {
        m_dataHome = qgetenv(DataHome);
        qputenv(DataHome, QFile::encodeName(QDir::toNativeSeparators(m_home.path())));
        QDir().mkpath(recoveryFolder());
    }
    void TearDown() override { m_dataHome.isNull() ? qunsetenv(DataHome) : qputenv(DataHome, m_dataHome); }

    QString dataFile() const { return m_dir.filePath(u"blistana.txt"_qs); }

    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    QByteArray m_dataHome;
};

} // namespace

TEST_P(CutSave, IsFinishedOrUndoneAtTheNextStartAndReadAsSuchBeforeIt)
{
    const CutSaveCase &c = GetParam();
    const JournalPlaces places = journalPlaces(dataFile(), recoveryFolder());
    const CompanionFiles &companions = c.inRecovery ? places.recovery : places.beside;
    // Before the commit the data file is the old one; once the pending file
    // is put in place, the new one.
    const bool installed = c.committed && !c.pending;
    writeFile(dataFile(), dataFileBytes(installed ? AllRecords : OldRecords));
    if (c.pending)
        writeFile(companions.pending, c.committed ? dataFileBytes(AllRecords) : dataFileBytes(AllRecords).left(30));
    if (c.committed)
        writeFile(companions.committed, dataFileBytes(RunRecords));
    if (c.journal)
        writeFile(companions.journal, dataFileBytes(RunRecords));
    const std::uint64_t fileId = fileIdOf(dataFile());
    ASSERT_NE(fileId, 0u);

    // A reader sees what the register will hold, and changes nothing.
    const auto dataBefore = snapshot(m_dir.path());
    const auto recoveryBefore = snapshot(recoveryFolder());
    {
        Zapisi store;
        PlateList plates;
        EXPECT_NE(loadLatest(store, plates, dataFile()).outcome, LoadResult::Outcome::ReadFailed);
        EXPECT_EQ(recordsOf(store), c.expected);
    }
    EXPECT_EQ(snapshot(m_dir.path()), dataBefore);
    EXPECT_EQ(snapshot(recoveryFolder()), recoveryBefore);

    RegisterFiles files(dataFile());
    ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
    Zapisi store;
    PlateList plates;
    files.load(store, plates);
    EXPECT_EQ(recordsOf(store), c.expected);
    EXPECT_FALSE(QFileInfo::exists(companions.committed));
    EXPECT_FALSE(QFileInfo::exists(companions.pending));
    if (c.inRecovery && c.committed && c.pending) {
        EXPECT_EQ(fileIdOf(dataFile()), fileId) << "the data file is rewritten in place";
    }
}

// Each case ends in the same three records. With a marker and no pending file, the data file
// already holds all three, and the marker's two must not be added again. With both there, the old
// data file holds one, and the pending file still has to replace its content.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutSave,
    testing::Values(CutSaveCase{"journal_of_a_run", false, false, false, true, AllRecords},
                    CutSaveCase{"pending_not_committed", false, false, true, true, AllRecords},
                    CutSaveCase{"committed_not_in_place", false, true, true, false, AllRecords},
                    CutSaveCase{"committed_and_in_place", false, true, false, false, AllRecords},
                    CutSaveCase{"recovery_journal_of_a_run", true, false, false, true, AllRecords},
                    CutSaveCase{"recovery_pending_not_committed", true, false, true, true, AllRecords},
                    CutSaveCase{"recovery_committed_not_rewritten", true, true, true, false, AllRecords},
                    CutSaveCase{"recovery_committed_and_rewritten", true, true, false, false, AllRecords}),
    [](const auto &info) { return std::string(info.param.name); });

// A commit marker alone where no data file is: the new data file never
// lasted, so the marker's records are the run's, not a finished save's.
class MarkerAlone : public CutSave
{
};

// Beside a data file the same marker means a finished save and adds nothing; without one, its two
// records are all there is and must load.
TEST_F(MarkerAlone, WithoutADataFileGoesBackToTheJournal)
{
    const CompanionFiles companions = journalPlaces(dataFile(), recoveryFolder()).beside;
    writeFile(companions.committed, dataFileBytes(RunRecords));
    {
        Zapisi store;
        PlateList plates;
        EXPECT_EQ(loadLatest(store, plates, dataFile()).outcome, LoadResult::Outcome::Complete);
        EXPECT_EQ(recordsOf(store), RunRecords) << "what a reader sees";
    }
    RegisterFiles files(dataFile());
    ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
    Zapisi store;
    PlateList plates;
    files.load(store, plates);
    EXPECT_EQ(recordsOf(store), RunRecords);
    ASSERT_TRUE(files.save(store).ok());
    EXPECT_EQ(readWholeFile(dataFile()), dataFileBytes(RunRecords));
    EXPECT_FALSE(QFileInfo::exists(companions.committed));
}

// Before its first save a register has a journal and no data file yet.
TEST(RegisterFiles, SecondRegisterOnTheFileIsTurnedAwayUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    // Held by pointer so that it can end in the middle of the test, before the third register
    // opens.
    auto first = std::make_unique<RegisterFiles>(dataFile, dir.filePath(u"recovery"_qs));
    ASSERT_EQ(first->open().outcome, RegisterFiles::Opened::Outcome::Ready);
    RegisterFiles second(dataFile, dir.filePath(u"recovery"_qs));
    EXPECT_EQ(second.open().outcome, RegisterFiles::Opened::Outcome::InUse);
    first.reset();
    RegisterFiles third(dataFile, dir.filePath(u"recovery"_qs));
    EXPECT_EQ(third.open().outcome, RegisterFiles::Opened::Outcome::Ready);
}

TEST(RegisterFiles, SaveLeavesTheDataFileAloneAndTheNextRecordBeginsANewJournal)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    writeFile(dataFile, dataFileBytes(OldRecords));
    RegisterFiles files(dataFile, dir.filePath(u"recovery"_qs));
    ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
    Zapisi store;
    PlateList plates;
    files.load(store, plates);
    for (const Zapis &record : RunRecords) {
        store.append(record);
        ASSERT_EQ(files.append(record), u"");
    }
    EXPECT_EQ(withoutEntryIds(readWholeFile(files.journalPath())), JournalMagic + journalEntry(RunRecords[0]) + journalEntry(RunRecords[1]));
    ASSERT_TRUE(files.save(store).ok());
    EXPECT_EQ(readWholeFile(dataFile), dataFileBytes(AllRecords));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"blistana.txt"_qs, u"blistana.txt.lock"_qs}));

    ASSERT_EQ(files.append(card("KG9")), u"");
    EXPECT_EQ(withoutEntryIds(readWholeFile(files.journalPath())), JournalMagic + journalEntry(card("KG9")));
}

// A rewrite in place cut short, whose pending file is another account's (in
// its own recovery folder): the mark on the data file stops this account's
// register and its report until the mark is gone.
TEST(RewriteMark, OfAnotherRunStopsTheRegisterAndTheReportUntilItIsGone)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    writeFile(dataFile, dataFileBytes({card("BG1")}));
    const QString othersPending = dir.filePath(u"other/blistana.txt.new"_qs);
    ASSERT_EQ(markRewrite(dataFile, othersPending), u"");
    if (rewriteMarkOf(dataFile).isEmpty())
        GTEST_SKIP() << "this file system keeps no marks on files";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"blistana.txt"_qs})
        << "the mark is on the file, not beside it";
    {
        RegisterFiles files(dataFile, dir.filePath(u"recovery"_qs));
        const RegisterFiles::Opened opened = files.open();
        EXPECT_EQ(opened.outcome, RegisterFiles::Opened::Outcome::Unfinished);
        EXPECT_EQ(opened.reason, othersPending);
    }
    Zapisi store;
    PlateList plates;
    const LoadResult read = loadLatest(store, plates, dataFile);
    EXPECT_EQ(read.outcome, LoadResult::Outcome::RewriteUnfinished);
    EXPECT_EQ(read.reason, othersPending);

    ASSERT_EQ(unmarkRewrite(dataFile), u"");
    EXPECT_EQ(rewriteMarkOf(dataFile), u"");
    RegisterFiles files(dataFile, dir.filePath(u"recovery"_qs));
    EXPECT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
}
