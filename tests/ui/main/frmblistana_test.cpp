/*
 * Drives the main window through its buttons and boxes and checks what the operator sees, what the
 * store holds and what reaches the disk. A test puts the data file or the journal in place first,
 * because start() is what loads them, then clicks and reads the outcome from the window, from
 * messages.shown, from the ends counter and from the file itself. Some tests put a folder where
 * the data file belongs, so that opening it as a file fails. An answer for a failed save has to be
 * set before the click on "cmdQuit" that asks for it.
 */
#include "tests/support/printers.h"
#include "tests/support/wine.h"
#include "tests/ui/support/mainwindow.h"
#include "store/safekeeping/journal.h"
#include "ui/toolkit/commandbutton.h"
#include "ui/toolkit/twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

namespace {

} // namespace

// TwoCars holds three records for two plates, so the last slot is 3 here while the plate list,
// tested further down, has two rows.
TEST_F(MainWindowTest, StartsInTheStartViewWithTheFileLoaded)
{
    writeDataFile(TwoCars);
    start();
    EXPECT_EQ(window->windowTitle(), u"Auto Blistana");
    EXPECT_EQ(stateOf(*window), StartView);
    EXPECT_EQ(window->size(), QSize(316, 45)); // 4740 x 675 twips
    EXPECT_EQ(window->store().lastSlot(), 3u);
    EXPECT_EQ(window->store().at(3).Radnik, u"Pera");

    // Only the top button row is in sight.
    for (const char *name : {"cmdEnter", "cmdQuit"})
        EXPECT_TRUE(inSight(*window, window->control<QWidget>(name))) << name;
    for (const char *name : {"Frame1", "Frame3", "ListView1", "List1", "txtTablica", "cmdOK", "cmdNewWash"})
        EXPECT_FALSE(inSight(*window, window->control<QWidget>(name))) << name;
}

TEST_F(MainWindowTest, StartsWithAnEmptyStoreWithoutADataFile)
{
    start();
    EXPECT_EQ(stateOf(*window), StartView);
    // Slots of records count from 1, so a last slot of 0 means that the store holds none.
    EXPECT_EQ(window->store().lastSlot(), 0u);
    EXPECT_EQ(window->control<QListView>("List1")->model()->rowCount(), 0);
}

TEST_F(MainWindowTest, FocusStartsOnUnosTablice)
{
    start();
    // QApplication::focusWidget() is null while no window of the program is active, so the window
    // must be active before the focus is compared.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->control<QWidget>("cmdEnter"));
}

TEST_F(MainWindowTest, WashListHasThreeEqualColumns)
{
    start();
    auto *list = window->control<QTableView>("ListView1");
    const QAbstractItemModel *model = list->model();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u"Datum");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u"Radnik");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), u"Usluga");
    // 1915 twips at 15 to a pixel are 127.67 pixels, which rounds to 128.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(list->horizontalHeader()->sectionSize(column), 128) << column; // 6045 / 3 - 100 = 1915 twips
    EXPECT_EQ(list->horizontalHeader()->sortIndicatorSection(), 0); // oldest wash first
    EXPECT_EQ(list->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(MainWindowTest, PlateListHoldsEachPlateOnceAndIsNeverSeen)
{
    writeDataFile(TwoCars);
    start();
    const auto *list = window->control<QListView>("List1");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), u"BG1");
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), u"NS2");
    // After a load the row of the last plate is the current one.
    EXPECT_EQ(list->currentIndex().row(), 1);
    // The list lies at or below the bottom edge of the window, which is what keeps it out of
    // sight.
    EXPECT_GE(list->y(), window->height());
}

// The window grows from 45 to 122 pixels in height to bring the plate box into sight. A second
// click on the same button must neither change the view nor empty the box, so that a plate already
// typed survives it.
TEST_F(MainWindowTest, UnosTabliceOpensThePlateEntryViewAndKeepsThePlate)
{
    start();
    click("cmdEnter");
    EXPECT_EQ(stateOf(*window), PlateEntryView);
    EXPECT_EQ(window->size(), QSize(316, 122));
    auto *plate = window->control<QLineEdit>("txtTablica");
    EXPECT_TRUE(inSight(*window, plate));
    plate->setText(u"BG 1"_qs);
    click("cmdEnter");
    EXPECT_EQ(stateOf(*window), PlateEntryView);
    EXPECT_EQ(plate->text(), u"BG 1");
}

TEST_F(MainWindowTest, FocusNeverReachesAControlOutOfSight)
{
    start();
    // The names are compared in the order of their character codes, capitals first, and not in Tab
    // order; TabTable in washes_test.cpp checks the order that Tab follows.
    EXPECT_EQ(tabReachable(*window), (QStringList{u"cmdEnter"_qs, u"cmdQuit"_qs}));
    click("cmdEnter");
    EXPECT_EQ(tabReachable(*window),
              (QStringList{u"Command1"_qs, u"cmdEnter"_qs, u"cmdOK"_qs, u"cmdQuit"_qs, u"txtTablica"_qs}));
}

TEST_F(MainWindowTest, ClosingTheWindowSavesOnceAndEnds)
{
    writeDataFile(TwoCars);
    start();
    // With the file gone after the load, the content read back below can come only from the store
    // that the close writes out.
    QFile::remove(dataFile());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readDataFile(), TwoCars);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A data file that the load could not open still holds its records: the save
// must not replace it unseen.
TEST_F(MainWindowTest, FileThatCouldNotBeReadIsNotReplacedUnseen)
{
    // A folder with the data file's name takes the part of a file that is there but cannot be
    // opened.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("blistana.txt")));
    start();
    EXPECT_EQ(window->store().lastSlot(), 0u);
    // Runs when the save fails: it clears the folder away, and TryAgain then makes the window save
    // once more, this time with a free place to write to.
    messages.answer = [this] {
        QDir(dataFile()).removeRecursively();
        return FakeMessages::SaveFailedChoice::TryAgain;
    };
    // The first message comes from the load, the second, after "cmdQuit", from the save that finds
    // the folder still in its place.
    ASSERT_EQ(messages.shown.size(), 1) << "told at start";
    click("cmdQuit");
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown.at(1).contains(u"blistana.txt.bak"));
    // The store stayed empty after the failed load, so the save that succeeds writes a file
    // without records.
    EXPECT_EQ(readDataFile(), QByteArray());
    EXPECT_EQ(ends, 1);
}

// The font must leave every caption inside the width its design gives it, so
// that no label runs into the box or label beside it.
TEST_F(MainWindowTest, EveryCaptionFitsItsDesignWidth)
{
    if (underWine())
        GTEST_SKIP() << WineMeasuresTextOtherwise;
    start();
    const struct
    {
        const char *label;
        // In twips, as in the form's design: 960 for Label1 allows 64 pixels.
        int designWidth;
    } labels[] = {{"Label1", 960}, {"Label2", 570}, {"Label3", 480}, {"Label4", 1290},
                  {"Label5", 795}, {"Label6", 540}, {"Label7", 1455}};
    for (const auto &[name, designWidth] : labels) {
        const auto *label = window->control<QLabel>(name);
        EXPECT_LE(label->width(), twips::toPixels(designWidth)) << name;
    }
    for (const char *name : {"cmdEnter", "cmdQuit", "cmdOK", "Command1", "Command2", "Command3", "Command4",
                             "cmdNewWash", "cmdEnd3"}) {
        const auto *button = window->control<toolkit::CommandButton>(name);
        // Eight pixels of the button's width must stay free of text.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8) << name;
    }
}

// A data file that is there but cannot be read is told at start, before the
// window shows; quitting then touches nothing.
struct UnreadableAtStartCase
{
    const char *name;
    toolkit::Messages::LoadFailedChoice answer;
    // What load() returns for this answer: true when the program goes on with the window, false
    // when it is to end.
    bool runs;
};

class UnreadableAtStart : public MainWindowTest, public testing::WithParamInterface<UnreadableAtStartCase>
{
};

TEST_P(UnreadableAtStart, IsToldWithTheFileAndTheReasonAndTheOperatorChooses)
{
    const UnreadableAtStartCase &c = GetParam();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("blistana.txt")));
    messages.loadAnswer = c.answer;
    // The window is built here without start(), so that the result of load() can be compared. The
    // answer must be in messages before that call, since the load itself asks the question.
    window = std::make_unique<frmBlistana>(
        frmBlistana::Services{dataFile(), &messages, [this] { ++ends; }, [this] { return today; }});
    EXPECT_EQ(window->load(), c.runs);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(dataFile() + u" ne moze da se otvori"_qs)) << messages.shown.at(0).toStdString();
    EXPECT_TRUE(messages.shown.at(0).contains(u"Razlog: ")) << messages.shown.at(0).toStdString();
    window->close();
    // After GoOn the close ends the program once, as usual. After Quit the window never began its
    // run, so closing it must not report an end.
    EXPECT_EQ(ends, c.runs ? 1 : 0);
    // The window is destroyed before the folder is listed, so that the listing, hidden files
    // included, shows what remains after its whole life.
    window.reset();
    if (!c.runs) { // nothing written, no lock left behind
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u"blistana.txt"_qs});
    }
}

// GoogleTest makes the test names from these strings, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, UnreadableAtStart,
                         testing::Values(UnreadableAtStartCase{"go_on", toolkit::Messages::LoadFailedChoice::GoOn, true},
                                         UnreadableAtStartCase{"quit", toolkit::Messages::LoadFailedChoice::Quit, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A last entry whose length alone is wrong, its record whole: the record is
// loaded, and the operator is told that the journal is damaged and where it
// is kept.
TEST_F(MainWindowTest, JournalEntryWithAWrongLengthIsToldAndItsRecordLoaded)
{
    writeDataFile(TwoCars);
    const Zapis wash{u"BG1"_qs, u"A"_qs, u"Golf"_qs, u"Marko"_qs, u"Pranje"_qs, u"14.12.2026."_qs};
    // Bytes 1 to 8 of an entry are its length in hexadecimal digits. Writing 7fffffff there claims
    // 2147483647, far more than the entry has, and leaves the byte before it and the record after
    // it as they were.
    writeFile(dataFile() + u".journal"_qs, JournalMagic + journalEntry(wash).replace(1, 8, "7fffffff"));
    start();
    ASSERT_EQ(messages.shown.size(), 1);
    const QString told = messages.shown.at(0);
    EXPECT_TRUE(told.contains(u"Dnevnik %1.journal je ostecen."_qs.arg(dataFile()))) << told.toStdString();
    EXPECT_TRUE(told.contains(u"pogresnom duzinom koji su ipak procitani i ucitani: 1."_qs)) << told.toStdString();
    // The record was recovered, so it must not be counted among the unreadable ones as well.
    EXPECT_FALSE(told.contains(u"ne mogu da se procitaju"_qs)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"sacuvan kao %1.journal.bak"_qs.arg(dataFile()))) << told.toStdString();
    EXPECT_EQ(window->store().lastSlot(), 4u) << "the file's three, and the entry's record";
}

namespace {

// A journal damaged so that no count of lost entries would be true, and
// what the operator is told instead.
struct JournalToldCase
{
    const char *name;
    QByteArray journal;
    const char16_t *told;
    // All three cases forbid the words that introduce a count of unreadable entries.
    const char16_t *notTold;
    unsigned lastSlot; // the file's three, and the journal's records loaded
};

// One wash as six lines: plate, group, model, worker, service and date. JournalWash holds the same
// values in the same order, for the entries made by journalEntry().
const QByteArray WashLines = "BG1\r\nA\r\nGolf\r\nMarko\r\nPranje\r\n14.12.2026.\r\n";
const Zapis JournalWash{u"BG1"_qs, u"A"_qs, u"Golf"_qs, u"Marko"_qs, u"Pranje"_qs, u"14.12.2026."_qs};

class JournalTold : public MainWindowTest, public testing::WithParamInterface<JournalToldCase>
{
};

} // namespace

TEST_P(JournalTold, SaysWhatWasLostAndKeepsTheJournal)
{
    const JournalToldCase &c = GetParam();
    writeDataFile(TwoCars);
    writeFile(dataFile() + u".journal"_qs, c.journal);
    start();
    ASSERT_EQ(messages.shown.size(), 1);
    const QString told = messages.shown.at(0);
    EXPECT_TRUE(told.contains(QString::fromUtf16(c.told))) << told.toStdString();
    EXPECT_FALSE(told.contains(QString::fromUtf16(c.notTold))) << told.toStdString();
    EXPECT_TRUE(told.contains(u"sacuvan kao %1.journal.bak"_qs.arg(dataFile()))) << told.toStdString();
    EXPECT_EQ(window->store().lastSlot(), c.lastSlot);
}

// The data file gives three slots. Under a damaged first line both entries load, 3 + 2 = 5,
// although their washes are equal; the same EntryId twice is what makes a repeat, 3 + 1 = 4. In
// the earlier format a record is six lines, so after the stray line the second group reads SMECE,
// BG1, A, Golf, Marko, Pranje: its sixth line is no date, and nothing from the journal is loaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalTold,
    testing::Values(
        JournalToldCase{"first_line_damaged",
                        QByteArray("Blistana dnevnik 3\r\n") + journalEntry(JournalWash) + journalEntry(JournalWash),
                        u"Ostecen je samo njegov prvi red (zaglavlje); nijedan zapis nije izgubljen, svi su ucitani.",
                        u"ne mogu da se procitaju", 5},
        JournalToldCase{"earlier_format_with_a_stray_line", WashLines + "SMECE\r\n" + WashLines,
                        u"Zapisan je u ranijem obliku, a njegovi redovi nisu na svojim mestima (sesti red zapisa o "
                        u"pranju nije datum), pa njegovi zapisi nisu ucitani.",
                        u"ne mogu da se procitaju", 3},
        JournalToldCase{"entry_repeated",
                        JournalMagic + journalEntry(JournalWash, EntryId(9, 1)) + journalEntry(JournalWash, EntryId(9, 1)),
                        u"Broj zapisa koji su u njemu ponovljeni: 1; svaki je ucitan jednom.", u"ne mogu da se procitaju",
                        4}),
    [](const auto &info) { return std::string(info.param.name); });

// A journal damaged in its middle: the entries on both sides of the damage
// are loaded, the operator is told how many could not be read and where the
// damaged journal is kept, and the save leaves that copy alone.
TEST_F(MainWindowTest, DamagedJournalIsToldAndKeptAndItsWholeEntriesLoaded)
{
    writeDataFile(TwoCars);
    const Zapis wash{u"BG1"_qs, u"A"_qs, u"Golf"_qs, u"Marko"_qs, u"Pranje"_qs, u"14.12.2026."_qs};
    // The stray line between the whole entries is reported as one that cannot be read; the two
    // equal washes around it both count.
    const QByteArray journal = JournalMagic + journalEntry(wash) + "SMECE\r\n" + journalEntry(wash);
    {
        // The inner scope closes the file, which flushes it, before start() reads the journal.
        QFile file(dataFile() + u".journal"_qs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(journal), journal.size());
    }
    start();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(u"Dnevnik %1.journal je ostecen"_qs.arg(dataFile())))
        << messages.shown.at(0).toStdString();
    EXPECT_TRUE(messages.shown.at(0).contains(u"ne mogu da se procitaju: 1;"_qs)) << messages.shown.at(0).toStdString();
    EXPECT_TRUE(messages.shown.at(0).contains(u"sacuvan kao %1.journal.bak"_qs.arg(dataFile())))
        << messages.shown.at(0).toStdString();
    EXPECT_EQ(window->store().lastSlot(), 5u) << "the file's three, and both whole entries";

    click("cmdQuit");
    EXPECT_EQ(messages.shown.size(), 1);
    const QByteArray washLines = "BG1\r\nA\r\nGolf\r\nMarko\r\nPranje\r\n14.12.2026.\r\n";
    // The save writes the journal's two records into the data file behind its own three, while the
    // .bak copy keeps the damaged journal byte for byte.
    EXPECT_EQ(readDataFile(), TwoCars + washLines + washLines);
    QFile kept(dataFile() + u".journal.bak"_qs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), journal) << "kept whole after the save";
}

TEST_F(MainWindowTest, EndOfTheSessionSavesWithoutAsking)
{
    writeDataFile(TwoCars);
    start();
    lookUp(u"BG1"_qs);
    click("Command3");
    click("cmdNewWash");
    window->endSession();
    // Nothing was typed for worker and service, so the fourth and fifth lines of the new record
    // are empty; the date is the fixture's fixed today.
    EXPECT_EQ(readDataFile(), TwoCars + "BG1\r\nA\r\nGolf\r\n\r\n\r\n15.12.2026.\r\n");
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(messages.shown.isEmpty());
    window->close();
    EXPECT_EQ(ends, 1) << "saved and ended once";
}

