/*
 * Checks how single records become journal bytes and how those bytes come back as records after an
 * append was cut short. The tests build files from JournalMagic and journalEntry(), read them into
 * a Zapisi store through a RecordLoad, and compare the records, the reader's counts and the bytes
 * on disk. A reading and the next append are tied together by wholeLength: the reader reports
 * where the last whole entry ends, and the Journal opened with that length continues from there.
 * Entry ids differ from run to run, so withoutEntryIds() takes them out before bytes are compared.
 */
#include "store/safekeeping/journal.h"

#include "tests/store/safekeeping/cars.h"
#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/journalbytes.h"
#include "tests/support/printers.h"
#include "tests/support/storerecords.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

struct LengthCase
{
    const char *name;
    QByteArray bytes;
    // Bytes from the start to the end of the last complete entry, 0 when not even one is complete.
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

// An entry is counted by line ends, not by its header. In "one_entry" three lines of 3 bytes and
// three empty ones of 2 make 15. In "torn_second_entry" the length stays 15, as X and Y do not
// make six lines. A CR as the very last byte does not complete an entry, since its LF may have
// been cut off.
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
    // The length counts the record's lines without the header: 5 + 3 + 6 + 2 + 2 + 2 = 20, which
    // is 14 in hex.
    EXPECT_EQ(journalEntry(card("BG1")), QByteArray("@00000014 73627c82\r\nBG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"));
    // Longer than a few steps of eight bytes, with letters beyond ASCII.
    const Zapis washed{u"NS22ŠĐ"_qs, u"C"_qs, u"Škoda Octavia"_qs, u"Đorđe"_qs, u"Komplet"_qs, u"15.12.2026."_qs};
    // The header without an id is 20 bytes: "@", eight digits, a space, eight digits, CR LF. Hex
    // 37 is 55, one byte for each character and two for each line end, so letters such as Š must
    // take a single byte here.
    EXPECT_EQ(journalEntry(washed).first(20), QByteArray("@00000037 b43146e5\r\n"));
}

// The register's entries carry their run's id and their place in the run;
// the next run draws another id.
TEST(Journal, EntriesOfARunCarryItsIdAndTheirPlaceInIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"blistana.txt.journal"_qs);
    QStringList runs;
    for (const char *plate : {"BG1", "BG2"}) {
        // remove() fails on the first pass, when there is no file yet; only a file that is still
        // there afterwards stops the test. The previous pass's Journal has ended by now.
        ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
        Journal journal(path, 0);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(journal.append(card(plate)), u"");
        const QString bytes = QString::fromLatin1(readWholeFile(path));
        // After length and checksum come the run's id and the entry's place, each eight lowercase
        // hex digits.
        static const QRegularExpression header(u"@[0-9a-f]{8} [0-9a-f]{8} ([0-9a-f]{8}) ([0-9a-f]{8})\r\n"_qs);
        QStringList sequences;
        QSet<QString> ids;
        for (QRegularExpressionMatchIterator it = header.globalMatch(bytes); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            ids.insert(match.captured(1));
            sequences << match.captured(2);
        }
        EXPECT_EQ(sequences, (QStringList{u"00000001"_qs, u"00000002"_qs, u"00000003"_qs}));
        // One id in the set after three entries means that they all carry the same one.
        ASSERT_EQ(ids.size(), 1);
        runs << *ids.begin();
        EXPECT_EQ(withoutEntryIds(readWholeFile(path)), JournalMagic + journalEntry(card(plate)) + journalEntry(card(plate))
                                                            + journalEntry(card(plate)));
    }
    EXPECT_NE(runs[0], runs[1]);
}

// A power cut in the middle of an append leaves any part of the last entry.
TEST(Journal, TornAtEveryByteOfItsLastEntryLoadsTheWholeOnesAndTheNextRecordFollowsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"blistana.txt.journal"_qs);
    const std::vector<Zapis> whole{card("BG1"), wash("BG1")};
    const QByteArray wholeBytes = JournalMagic + journalEntry(whole[0]) + journalEntry(whole[1]);
    // The register's entries carry an id; earlier versions' did not.
    for (const QByteArray &last : {journalEntry(wash("BG2"), EntryId(7, 3)), journalEntry(wash("BG2"))}) {
        // The cut runs from 0, nothing of the last entry, to one byte short of all of it, so the
        // entry is never whole.
        for (qsizetype cut = 0; cut < last.size(); ++cut) {
            writeFile(path, wholeBytes + last.left(cut));
            Zapisi store;
            // The lambda ends the RecordLoad before the store is looked at.
            const JournalRead read = [&] {
                RecordLoad load(store);
                return readJournal(load, path);
            }();
            ASSERT_EQ(read.outcome, JournalRead::Outcome::Read) << cut;
            EXPECT_EQ(recordsOf(store), whole) << "cut after " << cut << " bytes";
            // A torn end is not told as damage, unlike an unreadable entry.
            EXPECT_EQ(read.unreadEntries, 0) << "cut after " << cut << " bytes";
            EXPECT_EQ(read.wholeLength, wholeBytes.size()) << cut;

            // Starting at wholeLength makes the new entry take the place of the torn bytes; after
            // them it would follow half an entry.
            Journal journal(path, read.wholeLength);
            ASSERT_EQ(journal.append(card("NS3")), u"") << cut;
            EXPECT_EQ(withoutEntryIds(readWholeFile(path)), wholeBytes + journalEntry(card("NS3"))) << "cut after " << cut << " bytes";
        }
    }
}

TEST(Journal, CutInItsFirstLineIsBegunAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"blistana.txt.journal"_qs);
    // sizeof counts the terminating zero, hence the - 1; the longest cut still lacks the line's
    // last byte.
    for (qsizetype cut = 0; cut < qsizetype(sizeof JournalMagic - 1); ++cut) {
        writeFile(path, QByteArray(JournalMagic).left(cut));
        Zapisi store;
        RecordLoad load(store);
        const JournalRead read = readJournal(load, path);
        EXPECT_EQ(read.records, 0u) << cut;
        EXPECT_FALSE(read.needsRewrite()) << cut;
        Journal journal(path, read.wholeLength);
        ASSERT_EQ(journal.append(card("NS3")), u"") << cut;
        EXPECT_EQ(withoutEntryIds(readWholeFile(path)), JournalMagic + journalEntry(card("NS3"))) << "cut after " << cut << " bytes";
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
        // Plates come round every 700 records, so the journal's first, i = 1000, has the plate
        // NS300 that record 300 brought into the data file.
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
        // get() waits for the check to end. The records go in only after the data file's, through
        // the same RecordLoad, so their slots follow on from it.
        read = loadCheckedJournal(load, checked.get());
    }
    Zapisi oneByOne;
    {
        RecordLoad load(oneByOne);
        ASSERT_EQ(load.read(dataFile).outcome, LoadResult::Outcome::Complete);
    }
    for (const QByteArray &entry : entries) {
        RecordLoad load(oneByOne);
        // Each entry is read as a journal of its own, so it needs the first line in front.
        ASSERT_EQ(readJournalBytes(load, JournalMagic + entry).records, 1u);
    }
    EXPECT_EQ(read.outcome, JournalRead::Outcome::Read);
    // Equal entries without ids each count: i = 1000 and i = 2400 give the same plate and model,
    // and both must be loaded.
    EXPECT_EQ(read.records, Zapisi::Slot(entries.size()));
    EXPECT_EQ(read.wholeLength, journal.size());
    EXPECT_EQ(read.unreadEntries, 0);
    // Slots count from 1; the loop below reads both stores up to this slot, so a difference has to
    // stop the test here.
    ASSERT_EQ(inOneGo.lastSlot(), oneByOne.lastSlot());
    EXPECT_EQ(recordsOf(inOneGo), recordsOf(oneByOne));
    for (Zapisi::Slot slot = 1; slot <= inOneGo.lastSlot(); ++slot) {
        const Zapisi::RecordIds &got = inOneGo.idsAt(slot), &expected = oneByOne.idsAt(slot);
        // Equal texts are not enough: the ids must match too, which shows that both ways interned
        // the texts alike.
        ASSERT_TRUE(got.plate == expected.plate && got.combo == expected.combo && got.date == expected.date) << slot;
    }
}

