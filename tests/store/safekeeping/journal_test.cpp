#include "store/safekeeping/registerfiles.h"

#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/journal.h"
#include "store/safekeeping/loadlatest.h"

#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/foldersnapshot.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using ::PrintTo;

std::vector<Zapis> recordsOf(const Zapisi &store)
{
    std::vector<Zapis> records;
    for (Zapisi::Slot slot = 1; slot <= store.upperBound(); ++slot)
        records.push_back(store.at(slot));
    return records;
}

Zapis card(const char *plate)
{
    return {QString::fromLatin1(plate), u"A"_qs, u"Golf"_qs, {}, {}, {}};
}

Zapis wash(const char *plate)
{
    return {QString::fromLatin1(plate), u"A"_qs, u"Golf"_qs, u"Pera"_qs, u"Komplet"_qs, u"15.12.2026."_qs};
}

struct LengthCase
{
    const char *name;
    QByteArray bytes;
    qsizetype whole;
};

class WholeEntries : public testing::TestWithParam<LengthCase>
{
};

} // namespace

TEST_P(WholeEntries, EndWhereTheLastEntryWithAllSixLineEndsEnds)
{
    EXPECT_EQ(wholeEntriesLength(GetParam().bytes), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeEntries,
    testing::Values(LengthCase{"empty", "", 0},
                    LengthCase{"one_entry", "A\r\nB\r\nC\r\n\r\n\r\n\r\n", 15},
                    LengthCase{"last_lf_missing", "A\r\nB\r\nC\r\n\r\n\r\n\r", 0},
                    LengthCase{"last_line_end_missing", "A\r\nB\r\nC\r\n\r\n\r\nD", 0},
                    LengthCase{"five_lines", "A\r\nB\r\nC\r\n\r\n\r\n", 0},
                    LengthCase{"torn_second_entry", "A\r\nB\r\nC\r\n\r\n\r\n\r\nX\r\nY", 15},
                    // A CR inside a text ends a line, as the data file's load reads it.
                    LengthCase{"cr_inside_a_text", "A\rB\r\nC\r\n\r\n\r\n\r\n", 14},
                    LengthCase{"lf_inside_a_text", "A\nB\r\nC\r\n\r\n\r\n\r\n\r\n", 16}),
    [](const auto &info) { return std::string(info.param.name); });

// The header holds the record's length and its CRC-32, as zlib computes it.
TEST(Journal, EntryIsAHeaderWithLengthAndChecksumThenTheRecordsSixLines)
{
    EXPECT_EQ(journalEntry(card("BG1")), QByteArray("@00000014 73627c82\r\nBG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"));
    // Longer than a few steps of eight bytes, with letters beyond ASCII.
    const Zapis washed{u"NS22ŠĐ"_qs, u"C"_qs, u"Škoda Octavia"_qs, u"Đorđe"_qs, u"Komplet"_qs, u"15.12.2026."_qs};
    EXPECT_EQ(journalEntry(washed).first(20), QByteArray("@00000037 b43146e5\r\n"));
}

// A power cut in the middle of an append leaves any part of the last entry.
TEST(Journal, TornAtEveryByteOfItsLastEntryLoadsTheWholeOnesAndTheNextRecordFollowsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"blistana.txt.journal"_qs);
    const std::vector<Zapis> whole{card("BG1"), wash("BG1")};
    const QByteArray wholeBytes = JournalMagic + journalEntry(whole[0]) + journalEntry(whole[1]);
    const QByteArray last = journalEntry(wash("BG2"));
    for (qsizetype cut = 0; cut < last.size(); ++cut) {
        writeFile(path, wholeBytes + last.left(cut));
        Zapisi store;
        const JournalRead read = [&] {
            RecordLoad load(store);
            return readJournal(load, path);
        }();
        ASSERT_EQ(read.outcome, JournalRead::Outcome::Read) << cut;
        EXPECT_EQ(recordsOf(store), whole) << "cut after " << cut << " bytes";
        EXPECT_EQ(read.unreadEntries, 0) << "cut after " << cut << " bytes";
        EXPECT_EQ(read.wholeLength, wholeBytes.size()) << cut;

        Journal journal(path, read.wholeLength);
        ASSERT_EQ(journal.append(card("NS3")), u"") << cut;
        EXPECT_EQ(readWholeFile(path), wholeBytes + journalEntry(card("NS3"))) << "cut after " << cut << " bytes";
    }
}

TEST(Journal, CutInItsFirstLineIsBegunAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"blistana.txt.journal"_qs);
    for (qsizetype cut = 0; cut < qsizetype(sizeof JournalMagic - 1); ++cut) {
        writeFile(path, QByteArray(JournalMagic).left(cut));
        Zapisi store;
        RecordLoad load(store);
        const JournalRead read = readJournal(load, path);
        EXPECT_EQ(read.records, 0u) << cut;
        EXPECT_FALSE(read.needsRewrite()) << cut;
        Journal journal(path, read.wholeLength);
        ASSERT_EQ(journal.append(card("NS3")), u"") << cut;
        EXPECT_EQ(readWholeFile(path), JournalMagic + journalEntry(card("NS3"))) << "cut after " << cut << " bytes";
    }
}

// The start checks the journal on a second processor while the data file
// loads; its records must come out as if each entry were read on its own
// after the data file, texts shared with the data file and with one another.
TEST(Journal, CheckedWhileTheDataFileLoadsGivesTheStoreOfItsEntriesReadOneByOne)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    const QString path = dataFile + u".journal"_qs;
    std::vector<Zapis> inDataFile;
    QByteArray journal = JournalMagic;
    std::vector<QByteArray> entries;
    for (int i = 0; i < 3000; ++i) {
        const QString plate = u"NS%1"_qs.arg(i % 700);
        const Zapis record = i % 5 == 0 ? Zapis{plate, u"B"_qs, u"Polo %1"_qs.arg(i % 40), {}, {}, {}}
                                        : Zapis{plate, u"A"_qs, u"Golf"_qs, u"Đorđe"_qs, u"Komplet %1"_qs.arg(i % 9),
                                                u"%1.12.2026."_qs.arg(1 + i % 28)};
        if (i < 1000) {
            inDataFile.push_back(record);
        } else {
            entries.push_back(journalEntry(record));
            journal += entries.back();
        }
    }
    writeFile(dataFile, dataFileBytes(inDataFile));
    writeFile(path, journal);

    Zapisi inOneGo;
    JournalRead read;
    {
        std::future<CheckedJournal> checked = checkJournalAhead(path);
        RecordLoad load(inOneGo);
        ASSERT_EQ(load.read(dataFile).outcome, LoadResult::Outcome::Complete);
        read = loadCheckedJournal(load, checked.get());
    }
    Zapisi oneByOne;
    {
        RecordLoad load(oneByOne);
        ASSERT_EQ(load.read(dataFile).outcome, LoadResult::Outcome::Complete);
    }
    for (const QByteArray &entry : entries) {
        RecordLoad load(oneByOne);
        ASSERT_EQ(readJournalBytes(load, JournalMagic + entry).records, 1u);
    }
    EXPECT_EQ(read.outcome, JournalRead::Outcome::Read);
    EXPECT_EQ(read.records, Zapisi::Slot(entries.size()));
    EXPECT_EQ(read.wholeLength, journal.size());
    EXPECT_EQ(read.unreadEntries, 0);
    ASSERT_EQ(inOneGo.upperBound(), oneByOne.upperBound());
    EXPECT_EQ(recordsOf(inOneGo), recordsOf(oneByOne));
    for (Zapisi::Slot slot = 1; slot <= inOneGo.upperBound(); ++slot) {
        const Zapisi::RecordIds &got = inOneGo.idsAt(slot), &expected = oneByOne.idsAt(slot);
        ASSERT_TRUE(got.plate == expected.plate && got.combo == expected.combo && got.date == expected.date) << slot;
    }
}

namespace {

// A journal left by a crash, damaged or not, and what the next start makes of it.
struct DamagedCase
{
    const char *name;
    QByteArray journal;
    std::vector<Zapis> loaded;
    int unread; // entries told as not read; the journal is then kept as it was
};

const Zapis E1 = card("BG1"), E2 = wash("BG1"), E3 = card("NS2"), E4 = wash("NS2");
const std::vector<Zapis> DataFileRecords{card("KG7")};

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

QByteArray withInserted(QByteArray bytes, qsizetype at, const QByteArray &inserted)
{
    return bytes.insert(at, inserted);
}

QByteArray withChanged(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes[at] ^ 0x20);
    return bytes;
}

// The header's hex digits as capitals, which the journal never writes.
QByteArray withCapitalHeader(const QByteArray &entry)
{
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
        EXPECT_EQ(loaded.journalStuck, u"");
        if (c.unread > 0) {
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
        EXPECT_FALSE(loaded.journal.needsRewrite());
        store.append(E1);
        ASSERT_EQ(files.append(E1), u"");
        ASSERT_TRUE(files.save(store).ok());
        expected.push_back(E1);
    }
    EXPECT_EQ(readWholeFile(dataFile()), dataFileBytes(expected));
    QStringList left{u"blistana.txt"_qs};
    if (c.unread > 0)
        left << u"blistana.txt.journal.bak"_qs;
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), left) << "the save keeps a damaged journal";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJournal,
    testing::Values(
        DamagedCase{"whole", Whole, {E1, E2, E3, E4}, 0},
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
        DamagedCase{"lf_only_line_ends", QByteArray(Whole).replace("\r\n", "\n"), {}, 4},
        DamagedCase{"ten_megabyte_line",
                    framed({entry(E1), entry(E2), QByteArray(10 << 20, 'x') + "\r\n", entry(E3), entry(E4)}),
                    {E1, E2, E3, E4}, 1},
        DamagedCase{"first_line_damaged", withChanged(Whole, 0), {E1, E2, E3, E4}, 1},
        DamagedCase{"last_entry_damaged", withChanged(Whole, Whole.size() - 5), {E1, E2, E3}, 1},
        DamagedCase{"two_damaged_entries_apart",
                    framed({withChanged(entry(E1), 25), entry(E2), entry(E3), withChanged(entry(E4), 30)}), {E2, E3}, 2},
        // A crash in the middle of the last append: it was never acknowledged.
        DamagedCase{"last_line_without_cr_lf", Whole.chopped(2), {E1, E2, E3}, 0},
        DamagedCase{"torn_header", Whole + entry(E1).left(7), {E1, E2, E3, E4}, 0},
        // Left by an earlier version: read once, then kept as entries.
        DamagedCase{"previous_format", dataFileBytes({E1, E2, E3, E4}), {E1, E2, E3, E4}, 0},
        DamagedCase{"previous_format_torn", dataFileBytes({E1, E2}) + "NS2\r\nA\r\n", {E1, E2}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// The files a save leaves behind when a crash cuts it short, and what the
// next start must make of them.
struct CutSaveCase
{
    const char *name;
    bool inRecovery; // the data file's folder refused new files
    bool committed;
    bool pending;
    bool journal;
    std::vector<Zapis> expected;
};

const std::vector<Zapis> OldRecords{card("BG1")};
const std::vector<Zapis> RunRecords{wash("BG1"), card("NS2")};
const std::vector<Zapis> AllRecords{card("BG1"), wash("BG1"), card("NS2")};

class CutSave : public testing::TestWithParam<CutSaveCase>
{
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        QDir().mkpath(recoveryFolder());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    QString dataFile() const { return m_dir.filePath(u"blistana.txt"_qs); }

    QTemporaryDir m_dir;
    QTemporaryDir m_home;
};

ino_t inodeOf(const QString &path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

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
    const ino_t inode = inodeOf(dataFile());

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
        EXPECT_EQ(inodeOf(dataFile()), inode) << "the data file is rewritten in place";
    }
}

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
TEST(LoadLatest, AJournalWithoutADataFileIsWhatTheRegisterHolds)
{
    const QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    writeFile(journalPlaces(dataFile, recoveryFolder()).beside.journal, dataFileBytes(RunRecords));
    Zapisi store;
    PlateList plates;
    EXPECT_EQ(loadLatest(store, plates, dataFile).outcome, LoadResult::Outcome::Complete);
    EXPECT_EQ(recordsOf(store), RunRecords);
    EXPECT_FALSE(QFileInfo::exists(dataFile));
}

TEST(RegisterFiles, SecondRegisterOnTheFileIsTurnedAwayUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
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
    EXPECT_EQ(readWholeFile(files.journalPath()), JournalMagic + journalEntry(RunRecords[0]) + journalEntry(RunRecords[1]));
    ASSERT_TRUE(files.save(store).ok());
    EXPECT_EQ(readWholeFile(dataFile), dataFileBytes(AllRecords));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"blistana.txt"_qs, u"blistana.txt.lock"_qs}));

    ASSERT_EQ(files.append(card("KG9")), u"");
    EXPECT_EQ(readWholeFile(files.journalPath()), JournalMagic + journalEntry(card("KG9")));
}
