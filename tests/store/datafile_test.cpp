/*
 * Checks how the register's records are read from and written to its data file, first in memory
 * and then on disk. Bytes go through UcitajPodatke into a Zapisi store and a PlateList, and come
 * back out through SnimiPodatke; loadBytes and saveBytes wrap the two directions around a QBuffer.
 * Six lines make a record, and a load that stops early keeps the records it got, reports why it
 * stopped and leaves the plate list without rows. The tests on disk each get a temporary folder of
 * their own and check the outcomes of failed loads and saves and what becomes of the previous
 * file.
 */
#include "store/moddeklaracije.h"

#include "store/datafile/codepage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/encoding.h"
#include "tests/support/failingdevice.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"
#include "tests/support/storerecords.h"

#include <gtest/gtest.h>

#include <random>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using Outcome = LoadResult::Outcome;

// What a load reported next to what it put in the store, so that a test can compare both after the
// store itself is gone.
struct Loaded
{
    LoadResult result;
    std::vector<Zapis> records;
};

// Loads into a fresh store, so slots and plates start from nothing each time. The block size is
// how much is read in one go; small values force line ends and fields to be split between reads.
Loaded loadBytes(const QByteArray &bytes, qsizetype blockSize = qsizetype(1) << 20)
{
    QBuffer buffer;
    // QBuffer takes new data only while closed, so the bytes must be set before the open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Zapisi store;
    PlateList plates;
    const LoadResult result = UcitajPodatke(store, plates, buffer, blockSize);
    // The store dies with this call, so its records are copied out here.
    return {result, recordsOf(store)};
}

// A failed save is recorded as a test failure but does not stop the test; the bytes written up to
// then are still returned for comparison.
QByteArray saveBytes(const Zapisi &store)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SnimiPodatke(store, buffer));
    return buffer.data();
}

// A record without worker, service and date, which is what makes it a card and not a wash. The
// fields left null compare equal to the empty texts a load gives, since QString treats the two as
// equal.
Zapis card(const QString &plate, const QString &group = {}, const QString &model = {})
{
    return {plate, group, model, {}, {}, {}};
}

} // namespace

// One input file and what its load must give. The records are expected also where the outcome is a
// failure, because a record cut short is kept with its missing fields empty.
struct LoadCase
{
    const char *name;
    QByteArray bytes;
    Outcome outcome;
    std::vector<Zapis> records;
};

class DataFileLoad : public testing::TestWithParam<std::tuple<LoadCase, qsizetype>>
{
};

// Block sizes down to one byte put every line end across a block boundary.
TEST_P(DataFileLoad, ReadsSixLinesToARecord)
{
    const auto &[c, blockSize] = GetParam();
    const Loaded loaded = loadBytes(c.bytes, blockSize);
    EXPECT_EQ(loaded.result.outcome, c.outcome);
    // The reported count includes a last record that was cut short: "one_line_only" has seven
    // lines and counts two records.
    EXPECT_EQ(loaded.result.records, c.records.size());
    EXPECT_EQ(loaded.records, c.records);
}

// A line ends at a CR together with one LF directly after it, and an LF elsewhere is text. So
// "A\r\r\nM" is the three lines "A", "" and "M", which makes M the model and leaves the group
// empty. Text after the last line end counts as a line, but nothing after it does not: "U\r\nD"
// completes a record while "U\r\n" leaves it one line short. In "trailing_empty_line" the seventh
// line is empty, yet it starts a second record.
const LoadCase LoadCases[] = {
    {"empty_file", "", Outcome::Complete, {}},
    {"card_and_wash",
     "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\nBG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n15.12.2026.\r\n",
     Outcome::Complete,
     {card(u"BG1"_qs, u"A"_qs, u"Golf"_qs), {u"BG1"_qs, u"A"_qs, u"Golf"_qs, u"Pera"_qs, u"Komplet"_qs, u"15.12.2026."_qs}}},
    {"lone_cr_ends_a_line", "A\rG\rM\rR\rU\rD\r", Outcome::Complete, {{u"A"_qs, u"G"_qs, u"M"_qs, u"R"_qs, u"U"_qs, u"D"_qs}}},
    {"lone_lf_is_text", "A\nB\r\n\n\r\n\r\n\r\n\r\n\r\n", Outcome::Complete, {card(u"A\nB"_qs, u"\n"_qs)}},
    {"cr_cr_lf_is_two_lines", "A\r\r\nM\r\n\r\n\r\n\r\n", Outcome::Complete, {card(u"A"_qs, u""_qs, u"M"_qs)}},
    {"last_line_without_its_end", "A\r\nG\r\nM\r\nR\r\nU\r\nD", Outcome::Complete,
     {{u"A"_qs, u"G"_qs, u"M"_qs, u"R"_qs, u"U"_qs, u"D"_qs}}},
    {"code_page_letters", "\x8a\x9a\r\n\xd0\r\n\xe8\xe6\x9e\r\n\r\n\r\n\x81\x83\x88\x90\x98\r\n", Outcome::Complete,
     {{u"Šš"_qs, u"Đ"_qs, u"čćž"_qs, u""_qs, u""_qs, u"\u0081\u0083\u0088\u0090\u0098"_qs}}},
    {"empty_plate_loads", "\r\nG\r\n\r\n\r\n\r\n\r\nB\r\n\r\n\r\n\r\n\r\n\r\n", Outcome::Complete,
     {card(u""_qs, u"G"_qs), card(u"B"_qs)}},
    {"one_line_short", "A\r\nG\r\nM\r\nR\r\nU\r\n", Outcome::EndedInsideRecord, {{u"A"_qs, u"G"_qs, u"M"_qs, u"R"_qs, u"U"_qs, {}}}},
    {"one_line_only", "B\r\nG\r\nM\r\n\r\n\r\n\r\nA\r\n", Outcome::EndedInsideRecord,
     {card(u"B"_qs, u"G"_qs, u"M"_qs), card(u"A"_qs)}},
    {"three_lines", "A\r\nG\r\nM", Outcome::EndedInsideRecord, {card(u"A"_qs, u"G"_qs, u"M"_qs)}},
    {"trailing_empty_line", "B\r\n\r\n\r\n\r\n\r\n\r\n\r\n", Outcome::EndedInsideRecord, {card(u"B"_qs), Zapis{}}},
    {"lone_cr_at_the_end", "A\r", Outcome::EndedInsideRecord, {card(u"A"_qs)}},
};

// Each case runs with each block size. With one byte per read even a CR and its LF arrive apart,
// while 1 << 20 takes each of these files in a single read.
INSTANTIATE_TEST_SUITE_P(Cases, DataFileLoad,
                         testing::Combine(testing::ValuesIn(LoadCases), testing::Values(1, 2, 3, 7, 1 << 20)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_block"
                                    + std::to_string(std::get<1>(info.param));
                         });

TEST(DataFileLoad, RebuildsThePlateListOnlyWhenItReadTheWholeFile)
{
    // The second file has a seventh line, so it ends inside a record. Both of its records are
    // loaded, but the list must stay without rows; the row count therefore also tells which
    // outcome to expect.
    for (const auto &[bytes, rows] : {std::pair{QByteArray("A\r\n\r\n\r\n\r\n\r\n\r\n"), 1},
                                      std::pair{QByteArray("A\r\n\r\n\r\n\r\n\r\n\r\nB\r\n"), 0}}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        Zapisi store;
        PlateList plates;
        const LoadResult loaded = UcitajPodatke(store, plates, buffer);
        EXPECT_EQ(loaded.outcome == LoadResult::Outcome::Complete, rows > 0);
        EXPECT_EQ(plates.rowCount(), rows);
    }
}

// Records appended in order and the exact bytes their save must give.
struct SaveCase
{
    const char *name;
    std::vector<Zapis> records;
    QByteArray bytes;
};

class DataFileSave : public testing::TestWithParam<SaveCase>
{
};

TEST_P(DataFileSave, WritesSixLinesEndedByCrLfPerRecord)
{
    Zapisi store;
    for (const Zapis &r : GetParam().records)
        store.append(r);
    EXPECT_EQ(saveBytes(store), GetParam().bytes);
}

// Blanks around a plate are kept, and a record with an empty plate is left out whatever its other
// fields hold, so a save can write fewer records than the store has. In the last case the emoji is
// a surrogate pair but becomes one question mark, as the Cyrillic letter does, and š is the byte
// 0x9a.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileSave,
    testing::Values(SaveCase{"no_records", {}, ""},
                    SaveCase{"card", {card(u"BG1"_qs, u"A"_qs, u"Golf"_qs)}, "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"},
                    SaveCase{"wash",
                             {{u" x "_qs, u"B"_qs, u"Polo"_qs, u"Pera"_qs, u"Komplet"_qs, u"1.1.2027."_qs}},
                             " x \r\nB\r\nPolo\r\nPera\r\nKomplet\r\n1.1.2027.\r\n"},
                    SaveCase{"empty_plates_are_not_written",
                             {card(u""_qs, u"G"_qs), card(u"A"_qs), Zapis{.Datum = u"1.1."_qs}},
                             "A\r\n\r\n\r\n\r\n\r\n\r\n"},
                    SaveCase{"only_empty_plates", {card(u""_qs, u"G"_qs)}, ""},
                    SaveCase{"outside_the_code_page", {card(u"Ж😀š"_qs)}, "??\x9a\r\n\r\n\r\n\r\n\r\n\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// A file of complete records with non-empty plates comes back byte for byte:
// any byte but CR inside a field, the undefined ones too.
TEST(DataFileRoundTrip, CompleteFileIsWrittenBackByteForByte)
{
    // The fixed seed makes each run try the same files, so a failing round can be repeated.
    std::mt19937 random(1250);
    for (int round = 0; round < 20; ++round) {
        QByteArray file;
        for (int record = int(random() % 50); record > 0; --record) {
            for (int field = 0; field < FieldCount; ++field) {
                // The plate gets at least one byte, because a save drops records with an empty
                // plate and the file would come back shorter. The other fields may be empty.
                const int length = field == 0 ? 1 + int(random() % 8) : int(random() % 8);
                for (int i = 0; i < length; ++i) {
                    char byte = char(random() % 256);
                    // A CR would end the line early and shift the fields after it. An LF may stay,
                    // even at the start of a field: the line end before it already has its own LF.
                    file.append(byte == '\r' ? 'x' : byte);
                }
                file.append("\r\n");
            }
        }
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        Zapisi store;
        PlateList plates;
        // With blocks of five bytes, many fields and line ends fall across two reads.
        ASSERT_EQ(UcitajPodatke(store, plates, buffer, 5).outcome, Outcome::Complete);
        ASSERT_EQ(saveBytes(store), file) << "round " << round;
    }
}

// Texts that repeat, as in a real file, and that differ from one another by a
// single byte at the start, the middle or the end, at every length where
// the load's recognition of lines by their bytes changes its way; lines end
// in CR LF or a lone CR at random. The loaded records must be those written.
TEST(DataFileLoad, RepeatedTextsComeBackAsWritten)
{
    // The empty text is part of the vocabulary, so empty plates and runs of line ends occur too.
    QStringList vocabulary{QString()};
    for (const int length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 33}) {
        const QString base = u"Škoda\nčćž Golf 4 Đ"_qs.repeated(3).left(length);
        vocabulary.append(base);
        // For short texts these places coincide: at length 1 all three are 0, and at length 2 the
        // middle is also the end. The repeats this gives are removed below, so that each text is
        // picked equally often.
        for (const qsizetype at : {qsizetype(0), qsizetype(length / 2), qsizetype(length - 1)}) {
            QString variant = base;
            variant[at] = variant.at(at) == u'x' ? u'y' : u'x';
            vocabulary.append(variant);
        }
    }
    vocabulary.removeDuplicates();

    std::mt19937 random(2026);
    const auto pick = [&] { return vocabulary.at(qsizetype(random() % std::size_t(vocabulary.size()))); };
    std::vector<Zapis> written;
    QByteArray file;
    for (int i = 0; i < 4000; ++i) {
        // The order of a braced list is evaluated from left to right, so the picks land in the
        // same fields on each run.
        written.push_back({pick(), pick(), pick(), pick(), pick(), pick()});
        const Zapis &r = written.back();
        for (const Field field : Fields) {
            file += encodedText(fieldOf(r, field));
            // A lone CR is unambiguous here only because no text of the vocabulary begins with an
            // LF, which would be read as part of the line end. An empty field may follow: CR, CR
            // LF are still two lines.
            file += random() % 2 ? "\r\n" : "\r";
        }
    }
    // The longest line is 33 letters and CR LF, so a block of 61 bytes can hold a whole line but
    // still cuts many at its edge.
    for (const qsizetype blockSize : {qsizetype(61), qsizetype(1) << 16}) {
        const Loaded loaded = loadBytes(file, blockSize);
        EXPECT_EQ(loaded.result.outcome, Outcome::Complete);
        EXPECT_EQ(loaded.records, written) << "block size " << blockSize;
    }
}

// The register loads into an empty store, but a store that already holds
// records must still give one plate one id.
TEST(DataFileLoad, IntoAStoreWithRecordsTheirPlatesStayOne)
{
    // BG1 takes slot 1 as a card and slot 2 as a wash. The load goes on with NS2 in slot 3 and a
    // wash of BG1 in slot 4, so BG1 must keep its first slot and count washes 2 and 4, and the
    // list must have two rows.
    Zapisi store;
    store.append(card(u"BG1"_qs, u"A"_qs));
    store.append(Zapis{.Tablica = u"BG1"_qs, .Radnik = u"Pera"_qs, .Usluga = u"Komplet"_qs, .Datum = u"1.1.2026."_qs});
    QBuffer buffer;
    buffer.setData("NS2\r\n\r\n\r\n\r\n\r\n\r\nBG1\r\n\r\n\r\nMika\r\nSpoljno\r\n2.1.2026.\r\n");
    buffer.open(QIODevice::ReadOnly);
    PlateList plates;
    ASSERT_EQ(UcitajPodatke(store, plates, buffer).outcome, Outcome::Complete);
    const auto found = store.find(u"BG1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->firstSlot, 1u);
    EXPECT_EQ(found->washes, 2u);
    EXPECT_EQ(store.washSlots(u"BG1"), (std::vector<Zapisi::Slot>{2, 4}));
    EXPECT_EQ(plates.rowCount(), 2);
}

// A 16-bit record counter would stop at 32766 records; the store must not.
TEST(DataFileRoundTrip, MoreRecordsThanASixteenBitIndexCounts)
{
    QByteArray file;
    const int records = 40000;
    // The 5000 plates come round eight times: P4999 is in records 4999, 9999 and so on to 39999,
    // hence its eight washes. The number in the date differs in each record, so a lost or swapped
    // one would show.
    for (int i = 0; i < records; ++i)
        file += "P" + QByteArray::number(i % 5000) + "\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n" + QByteArray::number(i)
                + ".1.\r\n";
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    Zapisi store;
    PlateList plates;
    const LoadResult loaded = UcitajPodatke(store, plates, buffer);
    EXPECT_EQ(loaded.outcome, Outcome::Complete);
    EXPECT_EQ(store.lastSlot(), Zapisi::Slot(records));
    // Slots count from 1, so slot 40000 holds the record made with i = 39999.
    EXPECT_EQ(store.at(records).Datum, u"39999.1.");
    EXPECT_EQ(plates.rowCount(), 5000);
    EXPECT_EQ(store.find(u"P4999")->washes, 8u);
    EXPECT_EQ(saveBytes(store), file);
}

TEST(DataFileLoad, ReadErrorKeepsWhatWasReadAndSaysSo)
{
    // Byte 22 is the N of the second record, without its line end. A line cut by a read error is
    // dropped, unlike a last line at the true end of a file, so B and H are kept and the model
    // stays empty.
    FailingDevice device("A\r\nG\r\nM\r\n\r\n\r\n\r\nB\r\nH\r\nN\r\n\r\n\r\n\r\n", 22);
    Zapisi store;
    PlateList plates;
    const LoadResult loaded = UcitajPodatke(store, plates, device, 4);
    EXPECT_EQ(loaded.outcome, Outcome::ReadFailed);
    EXPECT_TRUE(loaded.leftRecordsUnread());
    EXPECT_EQ(loaded.reason, u"simulated read error");
    EXPECT_EQ(recordsOf(store), (std::vector<Zapis>{card(u"A"_qs, u"G"_qs, u"M"_qs), card(u"B"_qs, u"H"_qs)}));
    // The list is rebuilt only after a complete load, so the two plates in the store give no rows.
    EXPECT_EQ(plates.rowCount(), 0);
}

// GoogleTest makes a new fixture for each test, and the temporary folder is removed with it, so no
// file passes from one test to the next.
class DataFileOnDisk : public testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("blistana.txt")) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

#ifdef Q_OS_WIN
// The counter's file, at the root of drive C, whoever runs the register.
TEST_F(DataFileOnDisk, LivesAtTheRootOfDriveC)
{
    // The profile folder is pointed elsewhere to show that the path does not follow it.
    const QByteArray profile = qgetenv("USERPROFILE");
    qputenv("USERPROFILE", m_dir.path().toLocal8Bit());
    EXPECT_EQ(dataFilePath(), u"c:\\blistana.txt"_qs);
    qputenv("USERPROFILE", profile);
}
#else
TEST_F(DataFileOnDisk, LivesInTheHomeFolder)
{
    // The variable belongs to the whole process, so it is put back for later tests. A failed
    // EXPECT does not leave the test, so the restoring line still runs.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toLocal8Bit());
    EXPECT_EQ(dataFilePath(), path());
    qputenv("HOME", home);
}
#endif

TEST_F(DataFileOnDisk, MissingFileIsTheNormalFirstRun)
{
    Zapisi store;
    PlateList plates;
    const LoadResult loaded = UcitajPodatke(store, plates, path());
    EXPECT_EQ(loaded.outcome, Outcome::NoFile);
    // No file means no records were missed, which sets this outcome apart from a file that exists
    // but cannot be opened.
    EXPECT_FALSE(loaded.leftRecordsUnread());
    EXPECT_EQ(store.lastSlot(), 0u);

    ASSERT_TRUE(SnimiPodatke(store, path()).ok());
    EXPECT_EQ(readWholeFile(path()), QByteArray());
}

TEST_F(DataFileOnDisk, FileThatCannotBeOpenedIsReported)
{
    // A folder under the file's name exists but cannot be opened as a file, and this holds
    // whatever rights the user has.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("blistana.txt")));
    Zapisi store;
    PlateList plates;
    const LoadResult loaded = UcitajPodatke(store, plates, path());
    EXPECT_EQ(loaded.outcome, Outcome::NotOpened);
    EXPECT_TRUE(loaded.leftRecordsUnread());
    EXPECT_EQ(store.lastSlot(), 0u);
}

TEST_F(DataFileOnDisk, SaveReplacesTheFileWhole)
{
    ASSERT_NO_FATAL_FAILURE(writeFile(path(), "OLD\r\n\r\n\r\n\r\n\r\n\r\n"));
    Zapisi store;
    store.append(card(u"NEW"_qs));
    const SaveResult saved = SnimiPodatke(store, path());
    EXPECT_TRUE(saved.ok());
    EXPECT_TRUE(saved.backupPath.isEmpty());
    EXPECT_EQ(readWholeFile(path()), "NEW\r\n\r\n\r\n\r\n\r\n\r\n");
    // The listing shows that neither a backup nor a temporary file stays behind after a plain
    // save.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"blistana.txt"_qs});
}

// The save does not create missing folders; it fails before anything is written and gives a
// reason.
TEST_F(DataFileOnDisk, SaveIntoAMissingFolderFailsAtOpen)
{
    Zapisi store;
    const SaveResult saved = SnimiPodatke(store, m_dir.filePath(QStringLiteral("no/such/folder/blistana.txt")));
    EXPECT_EQ(saved.failedAt, SaveResult::Stage::Open);
    EXPECT_FALSE(saved.reason.isEmpty());
}

// When the load could not read the file, the records it holds are not in the
// store; the save keeps the old file under a free name before replacing it.
TEST_F(DataFileOnDisk, SaveKeepsThePreviousFileWhenAsked)
{
    Zapisi store;
    store.append(card(u"NEW"_qs));
    ASSERT_NO_FATAL_FAILURE(writeFile(path(), "FIRST"));
    SaveResult saved = SnimiPodatke(store, path(), PreviousFile::KeepAsBackup);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.backupPath, path(u"blistana.txt.bak"_qs));

    // The name with .bak is now taken, so the second backup must go to .bak2 and leave the first
    // one as it was.
    ASSERT_NO_FATAL_FAILURE(writeFile(path(), "SECOND"));
    saved = SnimiPodatke(store, path(), PreviousFile::KeepAsBackup);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.backupPath, path(u"blistana.txt.bak2"_qs));

    EXPECT_EQ(readWholeFile(path(u"blistana.txt.bak"_qs)), "FIRST");
    EXPECT_EQ(readWholeFile(path(u"blistana.txt.bak2"_qs)), "SECOND");
    EXPECT_EQ(readWholeFile(path()), "NEW\r\n\r\n\r\n\r\n\r\n\r\n");
}

// Asking for a backup is no error when there is nothing to back up: the save succeeds and the
// backup path stays empty.
TEST_F(DataFileOnDisk, NothingToKeepWhenThereIsNoFile)
{
    Zapisi store;
    const SaveResult saved = SnimiPodatke(store, path(), PreviousFile::KeepAsBackup);
    EXPECT_TRUE(saved.ok());
    EXPECT_TRUE(saved.backupPath.isEmpty());
}

#ifdef Q_OS_LINUX
// A file size limit makes writes fail as a full disk does, for root as well.
TEST_F(DataFileOnDisk, FailedWriteLeavesThePreviousFileWhole)
{
    const QByteArray old = "OLD\r\nA\r\nGolf\r\n\r\n\r\n\r\n";
    ASSERT_NO_FATAL_FAILURE(writeFile(path(), old));
    Zapisi store;
    // The save needs about 449,000 bytes, far above the limit of 65,536 set below, so it is sure
    // to run into it.
    for (int i = 0; i < 20000; ++i)
        store.append(card(u"P"_qs + QString::number(i), u"A"_qs, u"Golf"_qs));

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the save can report, so this must come before the limit is
    // lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so that a process without special rights
    // can raise the soft limit again afterwards.
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const SaveResult result = SnimiPodatke(store, path());
    // The limit holds for the whole process and so is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(readWholeFile(path()), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"blistana.txt"_qs});
}
#endif
