/*
 * Checks the wash list and the wash entry, from the rows shown for a plate to the record that
 * "cmdNewWash" stores and the file that "cmdQuit" writes. The fixture loads nine records chosen to
 * mix up plates, cards and washes; a test looks up a plate, opens a wash view with "Command3" or
 * "Command4", which fill the list, and reads the rows back from the list's model. The order
 * matters: the wash is stored for the card that was looked up before. Keyboard order and a full
 * visit over two runs of the window are tested here as well.
 */
#include "store/moddeklaracije.h"
#include "tests/support/printers.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

#include <string_view>

namespace {

using ::PrintTo; // rows of the tables below print by name

// The plate list has five rows for these: BG1, NS1, bg1, BG1 with a trailing blank, and NS2. The
// empty plate of slot 9 is not listed.
const QByteArray WashCars = "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"                       // 1
                        "NS1\r\nC\r\nFiat\r\nMika\r\nSpolja\r\n9.1.2026.\r\n"    // 2: washes only
                        "BG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n10.1.2026.\r\n"  // 3
                        "bg1\r\nX\r\nLada\r\nZika\r\nSpolja\r\n1.1.2026.\r\n"    // 4: other case
                        "BG1 \r\nY\r\nOpel\r\nZika\r\nSpolja\r\n2.1.2026.\r\n"   // 5: trailing blank
                        "BG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n9.1.2026.\r\n"   // 6
                        "BG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n9.1.2026.\r\n"   // 7: same wash again
                        "NS2\r\nD\r\nYugo\r\n\r\n\r\n\r\n"                       // 8: no washes
                        "\r\nE\r\nTam\r\nMika\r\nUnutra\r\n3.1.2026.\r\n";       // 9: empty plate

class Washes : public MainWindowTest
{
protected:
    void SetUp() override
    {
        writeDataFile(WashCars);
        start();
    }

    // Fills the two boxes and stores nothing; the wash is made by the click on "cmdNewWash" that
    // follows.
    void typeWash(const QString &worker, const QString &service)
    {
        window->control<QLineEdit>("txtRadnik")->setText(worker);
        window->control<QLineEdit>("txtUsluga")->setText(service);
    }

    // Goes through the model that the view shows, so the rows come in the order on the screen,
    // reversed when the header has reversed them.
    QList<QStringList> rows() const
    {
        const QAbstractItemModel *model = window->control<QTableView>("ListView1")->model();
        QList<QStringList> result;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells.append(model->index(row, column).data().toString());
            result.append(cells);
        }
        return result;
    }

    void clickHeader(int column)
    {
        QHeaderView *header = window->control<QTableView>("ListView1")->horizontalHeader();
        // The middle of the section keeps the click away from its edges, where a header takes the
        // mouse for resizing.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        // The header is a scroll area, so mouse events have to go to its viewport.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // The controls that Tab, or Shift+Tab, visits from "Unos Tablice" on,
    // until the focus comes back to it or stays caught.
    QStringList tabCycle(Qt::KeyboardModifiers modifiers)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->control<QWidget>("cmdEnter")->setFocus();
        QStringList visited;
        // The limit ends the loop when the focus is caught somewhere. The names then repeat up to
        // 20 times, and the comparison with the expected order fails instead of hanging.
        for (int presses = 0; presses < 20; ++presses) {
            QWidget *focused = QApplication::focusWidget();
            // The first pass starts on "cmdEnter" itself, so its name ends the cycle only after at
            // least one key press.
            if (!focused || (presses > 0 && focused->objectName() == u"cmdEnter"))
                break;
            visited.append(focused->objectName());
            QTest::keyClick(focused, Qt::Key_Tab, modifiers);
        }
        return visited;
    }
};

// A view reached from the card of BG1 by the buttons given, and the order in
// which Tab visits its controls. The wash list has three rows until a card
// is looked up; "Potvrdi" looks up BG1 again.
struct TabCase
{
    const char *name;
    // Clicked in this order after BG1 was looked up.
    std::vector<const char *> buttons;
    QStringList order;
};

class TabTable : public Washes, public testing::WithParamInterface<TabCase>
{
};

struct FillCase
{
    const char *name;
    QString plate;
    QList<QStringList> rows;
};

class FillTable : public Washes, public testing::WithParamInterface<FillCase>
{
};

} // namespace

// Store order is not date order: BG1 has washes in slots 3, 6 and 7, so 10.1.2026. comes before
// the two of 9.1.2026. Slot 1 is a card without a wash and gives no row, and the two equal washes
// both show.
TEST_P(FillTable, ListsThePlatesWashesInStoreOrder)
{
    lookUp(GetParam().plate);
    click("Command4");
    EXPECT_EQ(rows(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillTable,
    testing::Values(FillCase{"scattered_and_repeated",
                             u"BG1"_qs,
                             {{u"10.1.2026."_qs, u"Pera"_qs, u"Komplet"_qs},
                              {u"9.1.2026."_qs, u"Pera"_qs, u"Komplet"_qs},
                              {u"9.1.2026."_qs, u"Pera"_qs, u"Komplet"_qs}}},
                    FillCase{"washes_only", u"NS1"_qs, {{u"9.1.2026."_qs, u"Mika"_qs, u"Spolja"_qs}}},
                    FillCase{"other_case", u"bg1"_qs, {{u"1.1.2026."_qs, u"Zika"_qs, u"Spolja"_qs}}},
                    FillCase{"trailing_blank", u"BG1 "_qs, {{u"2.1.2026."_qs, u"Zika"_qs, u"Spolja"_qs}}},
                    FillCase{"no_washes", u"NS2"_qs, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(TabTable, VisitsEveryControlInSightOnceAndTheWashListAsOneStop)
{
    lookUp(u"BG1"_qs);
    for (const char *button : GetParam().buttons) {
        // The lookup that showed the card cleared the plate box, and "Potvrdi" does nothing with
        // an empty one, so the plate is typed again.
        if (button == std::string_view("cmdOK"))
            window->control<QLineEdit>("txtTablica")->setText(u"BG1"_qs);
        click(button);
    }
    const QStringList forward = GetParam().order;
    EXPECT_EQ(tabCycle(Qt::NoModifier), forward);
    // Shift+Tab starts from the same button and visits the rest the other way round: cmdEnter,
    // cmdQuit, txtTablica, cmdOK, Command1 becomes cmdEnter, Command1, cmdOK, txtTablica, cmdQuit.
    QStringList backward{forward.first()};
    std::reverse_copy(forward.begin() + 1, forward.end(), std::back_inserter(backward));
    EXPECT_EQ(tabCycle(Qt::ShiftModifier), backward);
}

// Controls cut off at the bottom of a wide window, the wash list among them,
// are not visited.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabTable,
    testing::Values(TabCase{"wash_entry",
                            {"Command3"},
                            {u"cmdEnter"_qs, u"cmdQuit"_qs, u"Command2"_qs, u"Command3"_qs, u"Command4"_qs,
                             u"ListView1"_qs, u"txtRadnik"_qs, u"txtUsluga"_qs, u"cmdNewWash"_qs, u"cmdEnd3"_qs}},
                    TabCase{"wash_history",
                            {"Command4"},
                            {u"cmdEnter"_qs, u"cmdQuit"_qs, u"Command2"_qs, u"Command3"_qs, u"Command4"_qs,
                             u"ListView1"_qs}},
                    TabCase{"wide_plate_entry",
                            {"Command4", "cmdEnter"},
                            {u"cmdEnter"_qs, u"cmdQuit"_qs, u"txtTablica"_qs, u"cmdOK"_qs, u"Command1"_qs}},
                    TabCase{"wide_card", // a card looked up from the wide window
                            {"Command4", "cmdEnter", "cmdOK"},
                            {u"cmdEnter"_qs, u"cmdQuit"_qs, u"Command2"_qs, u"Command3"_qs, u"Command4"_qs}},
                    TabCase{"wide_start", {"Command4", "cmdEnter", "Command1"}, {u"cmdEnter"_qs, u"cmdQuit"_qs}}),
    [](const auto &info) { return std::string(info.param.name); });

// Tab leaves the list after one stop, so the arrow keys are the way to its rows: from row 0, two
// presses down reach row 2, one up returns to row 1, and the focus stays in the list throughout.
TEST_F(Washes, ArrowKeysMoveWithinTheWashList)
{
    lookUp(u"BG1"_qs);
    click("Command4");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *list = window->control<QTableView>("ListView1");
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 2);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), list);
}

TEST_F(Washes, NovoPranjeShowsTheWholeWashListBesideTheCard)
{
    lookUp(u"BG1"_qs);
    click("Command3");
    EXPECT_EQ(window->size(), QSize(727, 264));
    EXPECT_TRUE(inSight(*window, window->control<QWidget>("ListView1")));
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(Washes, FillRefreshesGroupAndModelFromThePlatesFirstSlot)
{
    lookUp(u"NS1"_qs);
    // The marks overwrite what the lookup showed, so the values below can come only from the fill
    // that "Command3" starts. For NS1 they are those of slot 2.
    toolkit::Form::setCaption(window->control<QLabel>("lblGrupa"), u"?"_qs);
    toolkit::Form::setCaption(window->control<QLabel>("lblModel"), u"?"_qs);
    click("Command3");
    EXPECT_EQ(caption("lblGrupa"), u"C");
    EXPECT_EQ(caption("lblModel"), u"Fiat");
}

TEST_F(Washes, DatumHeaderReversesTheOrderAndTheOthersDoNothing)
{
    lookUp(u"BG1"_qs);
    click("Command4");
    const QList<QStringList> stored = rows();
    // The rows of BG1 are not the same read backwards, 10.1., 9.1., 9.1. against 9.1., 9.1.,
    // 10.1., so a missed reversal shows.
    QList<QStringList> reversed(stored.rbegin(), stored.rend());

    // After every click the header's arrow stands on "Datum", pointing the
    // list's way.
    const QHeaderView *header = window->control<QTableView>("ListView1")->horizontalHeader();
    bool descending = false;
    for (const int column : {1, 2, 0, 2, 1, 0, 0, 1}) {
        clickHeader(column);
        // Flips for column 0 and keeps its value for the others. Over the eight clicks it is
        // false, false, true, true, true, false, true, true.
        descending = descending != (column == 0);
        SCOPED_TRACE(testing::Message() << "after a click on column " << column);
        EXPECT_EQ(rows(), descending ? reversed : stored);
        EXPECT_EQ(header->sortIndicatorSection(), 0);
        EXPECT_EQ(header->sortIndicatorOrder(), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

TEST_F(Washes, DirectionIsKeptAcrossANewFill)
{
    lookUp(u"BG1"_qs);
    click("Command4");
    clickHeader(0);
    const QList<QStringList> newestFirst = rows();
    // The second lookup and "Command3" fill the list anew; the direction chosen by the earlier
    // click must apply to the new rows and still show in the header's arrow.
    lookUp(u"BG1"_qs);
    click("Command3");
    EXPECT_EQ(rows(), newestFirst);
    EXPECT_EQ(window->control<QTableView>("ListView1")->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// In a wide window the card shows beside the list: never beside another
// car's washes.
TEST_F(Washes, CardFoundFromAWideWindowShowsAnEmptyList)
{
    lookUp(u"BG1"_qs);
    click("Command4");
    ASSERT_EQ(rows().size(), 3);
    // No wash view is opened after this lookup, so finding the card must itself empty the list of
    // BG1's rows.
    lookUp(u"NS1"_qs);
    EXPECT_EQ(caption("lblTablica"), u"NS1");
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(Washes, NewCardMadeFromAWideWindowShowsAnEmptyList)
{
    lookUp(u"BG1"_qs);
    click("Command4");
    ASSERT_EQ(rows().size(), 3);
    // An unknown plate leaves the window wide and opens the dialog. Confirming it shows the new
    // card in the wash entry view, where the list must not keep the three rows of BG1.
    lookUp(u"KG1"_qs);
    frmNew *dialog = openNewCardDialog();
    ASSERT_TRUE(dialog);
    ::click(*dialog, "cmdOK");
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(Washes, SnimiStoresTheWashDatedToday)
{
    lookUp(u"BG1"_qs);
    click("Command3");
    // The blanks around the name must come through unchanged, in the store, in the box and in the
    // list.
    typeWash(u" Pera "_qs, u"Komplet pranje"_qs);
    click("cmdNewWash");
    // Nine slots came from the file, so the wash takes slot 10, with plate, group and model from
    // the card.
    EXPECT_EQ(window->store().lastSlot(), 10u);
    EXPECT_EQ(window->store().at(10),
              (Zapis{u"BG1"_qs, u"A"_qs, u"Golf"_qs, u" Pera "_qs, u"Komplet pranje"_qs, u"15.12.2026."_qs}));
    EXPECT_EQ(caption("lblBroj"), u"3"); // counted again only at the next lookup
    EXPECT_EQ(window->control<QLineEdit>("txtRadnik")->text(), u" Pera ");
    EXPECT_EQ(window->control<QLineEdit>("txtUsluga")->text(), u"Komplet pranje");

    lookUp(u"BG1"_qs);
    EXPECT_EQ(caption("lblBroj"), u"4");
    click("Command3");
    // The list runs in store order, so the newest record is its last row.
    EXPECT_EQ(rows().last(), (QStringList{u"15.12.2026."_qs, u" Pera "_qs, u"Komplet pranje"_qs}));
    EXPECT_EQ(window->control<QLineEdit>("txtRadnik")->text(), u" Pera ");
}

// The date alone makes a record a wash. NS2 starts with a card and no washes, and after two saves
// with empty boxes both equal washes are counted and listed.
TEST_F(Washes, EmptyWorkerAndServiceStillMakeAWash)
{
    lookUp(u"NS2"_qs);
    click("Command3");
    typeWash({}, {});
    click("cmdNewWash");
    lookUp(u"NS2"_qs);
    click("Command3");
    click("cmdNewWash");
    lookUp(u"NS2"_qs);
    EXPECT_EQ(caption("lblBroj"), u"2");
    click("Command4");
    EXPECT_EQ(rows(), (QList<QStringList>{{u"15.12.2026."_qs, u""_qs, u""_qs}, {u"15.12.2026."_qs, u""_qs, u""_qs}}));
}

TEST_F(Washes, LongPastedWorkerIsSavedAndReadBackWhole)
{
    lookUp(u"BG1"_qs);
    click("Command3");
    // 100000 characters in all, while a QLineEdit takes 32767 unless told otherwise. The different
    // last character shows a text cut short at its end.
    const QString worker = QString(99'999, u'p') + u'z';
    QApplication::clipboard()->setText(worker);
    window->control<QLineEdit>("txtRadnik")->paste();
    click("cmdNewWash");
    click("cmdQuit");

    // The file is read into a store of its own, so the comparison tests what was written and not
    // what the window still holds.
    Zapisi reloaded;
    PlateList plates;
    ASSERT_EQ(UcitajPodatke(reloaded, plates, dataFile()).outcome, LoadResult::Outcome::Complete);
    EXPECT_EQ(reloaded.at(reloaded.lastSlot()).Radnik, worker);
}

TEST_F(Washes, SnimiRebuildsThePlateListWithCardsMadeMeanwhile)
{
    lookUp(u"KG1"_qs);
    frmNew *dialog = openNewCardDialog();
    ASSERT_TRUE(dialog);
    ::click(*dialog, "cmdOK");
    // The model is fetched once and read again after the save, so the rebuild has to change this
    // same model and not put another in its place.
    const QAbstractItemModel *plates = window->control<QListView>("List1")->model();
    EXPECT_EQ(plates->rowCount(), 5);
    // A confirmed new card opens the wash entry view, so the wash can be saved without looking the
    // plate up first.
    click("cmdNewWash");
    ASSERT_EQ(plates->rowCount(), 6);
    EXPECT_EQ(plates->index(5, 0).data().toString(), u"KG1");
}

TEST_F(Washes, OtkaziOfTheWashEntryStoresNothingAndKeepsTheCard)
{
    lookUp(u"BG1"_qs);
    click("Command3");
    typeWash(u"Pera"_qs, u"Komplet"_qs);
    click("cmdEnd3");
    // The last slot is still the ninth of the file: the typed wash was dropped, though its text
    // stays in the boxes for the next entry.
    EXPECT_EQ(window->store().lastSlot(), 9u);
    EXPECT_EQ(window->control<QLineEdit>("txtRadnik")->text(), u"Pera");
    EXPECT_EQ(caption("lblTablica"), u"BG1");
}

TEST_F(Washes, UnosTabliceFromAWashViewLeavesTheListItsRows)
{
    lookUp(u"BG1"_qs);
    click("Command4");
    click("cmdEnter");
    // Unlike a lookup that finds a card, "cmdEnter" does not empty the list.
    EXPECT_EQ(rows().size(), 3); // the list keeps its rows, cut off at the bottom
}

// A whole visit through the real window and the data file, then a second run.
TEST_F(MainWindowTest, VisitEndToEnd)
{
    // There is no data file yet, so the visit begins with an empty store and the plate must be
    // unknown.
    start();
    click("cmdEnter");
    window->control<QLineEdit>("txtTablica")->setText(u"BG 123-ŠĐ"_qs);
    click("cmdOK");
    frmNew *dialog = openNewCardDialog();
    ASSERT_TRUE(dialog);
    dialog->control<QLineEdit>("txtModel")->setText(u"Golf 7"_qs);
    dialog->control<QLineEdit>("txtGrupa")->setText(u"B"_qs);
    ::click(*dialog, "cmdOK");
    window->control<QLineEdit>("txtRadnik")->setText(u"Pera"_qs);
    window->control<QLineEdit>("txtUsluga")->setText(u"Komplet"_qs);
    click("cmdNewWash");
    click("cmdQuit");
    EXPECT_EQ(ends, 1);
    // The file is in Windows-1250, where Š is the byte 8a and Đ the byte d0. The card comes first,
    // with its last three lines empty, then the wash with the same plate, group and model.
    EXPECT_EQ(readDataFile(), "BG 123-\x8a\xd0\r\nB\r\nGolf 7\r\n\r\n\r\n\r\n"
                              "BG 123-\x8a\xd0\r\nB\r\nGolf 7\r\nPera\r\nKomplet\r\n15.12.2026.\r\n");

    // A new start loads the file just saved, so the plate has to survive the way to single bytes
    // and back to be found.
    start();
    click("cmdEnter");
    window->control<QLineEdit>("txtTablica")->setText(u"BG 123-ŠĐ"_qs);
    click("cmdOK");
    // Two records hold the plate, but the card is not a wash, so the count is 1.
    EXPECT_EQ(window->control<QLabel>("lblBroj")->text(), u"1");
    EXPECT_EQ(window->control<QLabel>("lblModel")->text(), u"Golf 7");
}
