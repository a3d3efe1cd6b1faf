#include "store/safekeeping/registerfiles.h"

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

// A power cut in the middle of an append leaves any part of the last entry.
TEST(Journal, TornAtEveryByteOfItsLastEntryLoadsTheWholeOnesAndTheNextRecordFollowsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"blistana.txt.journal"_qs);
    const std::vector<Zapis> whole{card("BG1"), wash("BG1")};
    const QByteArray wholeBytes = dataFileBytes(whole);
    const QByteArray last = recordLines(wash("BG2"));
    for (qsizetype cut = 0; cut < last.size(); ++cut) {
        writeFile(path, wholeBytes + last.left(cut));
        Zapisi store;
        const JournalRead read = [&] {
            RecordLoad load(store);
            return readJournal(load, path);
        }();
        ASSERT_EQ(read.outcome, JournalRead::Outcome::Read) << cut;
        EXPECT_EQ(recordsOf(store), whole) << "cut after " << cut << " bytes";
        EXPECT_EQ(read.wholeLength, wholeBytes.size()) << cut;

        Journal journal(path, read.wholeLength);
        ASSERT_EQ(journal.append(card("NS3")), u"") << cut;
        EXPECT_EQ(readWholeFile(path), wholeBytes + recordLines(card("NS3"))) << "cut after " << cut << " bytes";
    }
}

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
    EXPECT_EQ(readWholeFile(files.journalPath()), dataFileBytes(RunRecords));
    ASSERT_TRUE(files.save(store).ok());
    EXPECT_EQ(readWholeFile(dataFile), dataFileBytes(AllRecords));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"blistana.txt"_qs, u"blistana.txt.lock"_qs}));

    ASSERT_EQ(files.append(card("KG9")), u"");
    EXPECT_EQ(readWholeFile(files.journalPath()), recordLines(card("KG9")));
}
