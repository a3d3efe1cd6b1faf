#include "tests/support/printers.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

namespace {

using ::PrintTo; // rows of the tables below print by name

const QByteArray Cars = "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"                       // 1
                        "NS1\r\nC\r\nFiat\r\nMika\r\nSpolja\r\n9.1.2026.\r\n"    // 2: washes only
                        "BG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n10.1.2026.\r\n"  // 3
                        "bg1\r\nX\r\nLada\r\nZika\r\nSpolja\r\n1.1.2026.\r\n"    // 4: other case
                        "BG1 \r\nY\r\nOpel\r\nZika\r\nSpolja\r\n2.1.2026.\r\n"   // 5: trailing blank
                        "BG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n9.1.2026.\r\n"   // 6
                        "BG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n9.1.2026.\r\n"   // 7: same wash again
                        "NS2\r\nD\r\nYugo\r\n\r\n\r\n\r\n"                       // 8: no washes
                        "\r\nE\r\nTam\r\nMika\r\nUnutra\r\n3.1.2026.\r\n";       // 9: empty plate

const WindowState StartViewAllHidden{1155, 4830, false, false, false};

class Washes : public MainWindowTest
{
protected:
    void SetUp() override
    {
        writeDataFile(Cars);
        start();
    }

    void typeWash(const QString &worker, const QString &service)
    {
        window->control<QLineEdit>("txtRadnik")->setText(worker);
        window->control<QLineEdit>("txtUsluga")->setText(service);
    }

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
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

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

TEST_F(Washes, NovoPranjeOpensTheWashEntryViewAndPrikazTheHistoryView)
{
    lookUp(u"BG1"_qs);
    click("Command3");
    EXPECT_EQ(stateOf(*window), WashEntryView);
    EXPECT_EQ(window->size(), QSize(727, 264));
    EXPECT_TRUE(inSight(*window, window->control<QWidget>("ListView1")));
    EXPECT_EQ(rows().size(), 3);
    click("Command4");
    EXPECT_EQ(stateOf(*window), WashHistoryView);
    click("Command3");
    EXPECT_EQ(stateOf(*window), WashEntryView);
}

TEST_F(Washes, FillRefreshesGroupAndModelFromThePlatesFirstSlot)
{
    lookUp(u"NS1"_qs);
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
    QList<QStringList> reversed(stored.rbegin(), stored.rend());

    clickHeader(1);
    clickHeader(2);
    EXPECT_EQ(rows(), stored);
    clickHeader(0);
    EXPECT_EQ(rows(), reversed);
    clickHeader(2);
    EXPECT_EQ(rows(), reversed);
    clickHeader(0);
    EXPECT_EQ(rows(), stored);
    const QHeaderView *header = window->control<QTableView>("ListView1")->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(Washes, SnimiStoresTheWashDatedTodayAndReturnsToTheStartView)
{
    lookUp(u"BG1"_qs);
    click("Command3");
    typeWash(u" Pera "_qs, u"Komplet pranje"_qs);
    click("cmdNewWash");
    EXPECT_EQ(window->store().upperBound(), 10u);
    EXPECT_EQ(window->store().at(10),
              (Zapis{u"BG1"_qs, u"A"_qs, u"Golf"_qs, u" Pera "_qs, u"Komplet pranje"_qs, u"15.12.2026."_qs}));
    EXPECT_EQ(stateOf(*window), StartViewAllHidden);
    EXPECT_EQ(caption("lblBroj"), u"3"); // counted again only at the next lookup
    EXPECT_EQ(window->control<QLineEdit>("txtRadnik")->text(), u" Pera ");
    EXPECT_EQ(window->control<QLineEdit>("txtUsluga")->text(), u"Komplet pranje");

    lookUp(u"BG1"_qs);
    EXPECT_EQ(caption("lblBroj"), u"4");
    click("Command3");
    EXPECT_EQ(rows().last(), (QStringList{u"15.12.2026."_qs, u" Pera "_qs, u"Komplet pranje"_qs}));
    EXPECT_EQ(window->control<QLineEdit>("txtRadnik")->text(), u" Pera ");
}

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

TEST_F(Washes, SnimiRebuildsThePlateListWithCardsMadeMeanwhile)
{
    lookUp(u"KG1"_qs);
    frmNew *dialog = openNewCardDialog();
    ASSERT_TRUE(dialog);
    ::click(*dialog, "cmdOK");
    const QAbstractItemModel *plates = window->control<QListView>("List1")->model();
    EXPECT_EQ(plates->rowCount(), 5);
    click("cmdNewWash");
    ASSERT_EQ(plates->rowCount(), 6);
    EXPECT_EQ(plates->index(5, 0).data().toString(), u"KG1");
}

TEST_F(Washes, OtkaziOfTheWashEntryClosesTheCardLikeItsTwin)
{
    lookUp(u"BG1"_qs);
    click("Command3");
    typeWash(u"Pera"_qs, u"Komplet"_qs);
    click("cmdEnd3");
    EXPECT_EQ(stateOf(*window), (WindowState{1155, 4830, true, false, true}));
    EXPECT_EQ(window->store().upperBound(), 9u);
    EXPECT_EQ(window->control<QLineEdit>("txtRadnik")->text(), u"Pera");
    EXPECT_EQ(caption("lblTablica"), u"BG1");
}

TEST_F(Washes, UnosTabliceFromAWashViewKeepsTheWideWindow)
{
    lookUp(u"BG1"_qs);
    click("Command4");
    click("cmdEnter");
    EXPECT_EQ(stateOf(*window), (WindowState{2310, 11000, true, false, false}));
    EXPECT_EQ(rows().size(), 3); // the list keeps its rows, cut off at the bottom
}

// A whole visit through the real window and the data file, then a second run.
TEST_F(MainWindowTest, VisitEndToEnd)
{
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
    EXPECT_EQ(readDataFile(), "BG 123-\x8a\xd0\r\nB\r\nGolf 7\r\n\r\n\r\n\r\n"
                              "BG 123-\x8a\xd0\r\nB\r\nGolf 7\r\nPera\r\nKomplet\r\n15.12.2026.\r\n");

    start();
    click("cmdEnter");
    window->control<QLineEdit>("txtTablica")->setText(u"BG 123-ŠĐ"_qs);
    click("cmdOK");
    EXPECT_EQ(window->control<QLabel>("lblBroj")->text(), u"1");
    EXPECT_EQ(window->control<QLabel>("lblModel")->text(), u"Golf 7");
}
