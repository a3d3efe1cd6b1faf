/*
 * Checks how a typed plate leads to a card or to the dialog for a new one. The fixture loads seven
 * records, lookUp() types a plate and confirms it, and the tests then read the labels, the plate
 * box and the store. A plate that is found shows its card and clears the box; an unknown one stays
 * in the box and becomes the title of the new card dialog. That dialog does not block the main
 * window, so some tests go on using the window while it is open.
 */
#include "tests/support/printers.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

namespace {

using ::PrintTo; // rows of the tables below print by name

// The records that a save writes back.
const QByteArray Written = "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"                 // 1: a card
                        "NS1\r\nC\r\nFiat\r\nMika\r\nSpolja\r\n1.1.\r\n"   // 2: a plate held by washes only
                        "BG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n2.1.\r\n"  // 3
                        "bg1\r\n\r\n\r\n\r\n\r\n\r\n"                       // 4: differs in case
                        "BG1\r\nB\r\nPolo\r\n\r\n\r\n\r\n"                  // 5: a second card for BG1
                        "NS1\r\nC\r\nFiat\r\nMika\r\nSpolja\r\n3.1.\r\n";  // 6
// A save leaves this last record out: seven slots are loaded, but quitting writes back the six of
// Written.
const QByteArray LookupCars = Written + "\r\n\r\n\r\nZika\r\nSpolja\r\n4.1.\r\n"; // 7: a wash with an empty plate

class Lookup : public MainWindowTest
{
protected:
    void SetUp() override
    {
        writeDataFile(LookupCars);
        start();
    }

    // Read from the labels and not from the store, so it is what the operator sees.
    QStringList card() const { return {caption("lblTablica"), caption("lblGrupa"), caption("lblModel"), caption("lblBroj")}; }
    QString typedPlate() const { return window->control<QLineEdit>("txtTablica")->text(); }

    // Makes the card in the open new card dialog.
    void confirmNewCard(const QString &model = {}, const QString &group = {})
    {
        frmNew *dialog = openNewCardDialog();
        // A lookup of an unknown plate must have opened the dialog before. A failed assertion here
        // leaves this helper only; the calling test runs on.
        ASSERT_TRUE(dialog);
        dialog->control<QLineEdit>("txtModel")->setText(model);
        dialog->control<QLineEdit>("txtGrupa")->setText(group);
        ::click(*dialog, "cmdOK");
    }
};

struct LookupCase
{
    const char *name;
    QString typed;
    QStringList card; // plate, group, model, washes; empty when not found
};

class LookupTable : public Lookup, public testing::WithParamInterface<LookupCase>
{
};

} // namespace

TEST_P(LookupTable, ShowsTheCardOrOpensTheNewCardDialog)
{
    const LookupCase &c = GetParam();
    lookUp(c.typed);
    if (c.card.isEmpty()) {
        EXPECT_EQ(typedPlate(), c.typed);
        const frmNew *dialog = openNewCardDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title(), c.typed);
    } else {
        EXPECT_EQ(card(), c.card);
        EXPECT_EQ(typedPlate(), u"");
        EXPECT_FALSE(openNewCardDialog());
    }
    // Neither outcome adds a record: an unknown plate gets its slot when the dialog is confirmed,
    // not when it opens.
    EXPECT_EQ(window->store().lastSlot(), 7u);
}

// Group and model come from the plate's lowest slot, and the last number counts its washes. BG1 is
// in slots 1, 3 and 5: slot 1 gives A and Golf, and slot 3 alone is a wash, so the count is 1. NS1
// has no card of its own, so slot 2 gives C and Fiat, and slots 2 and 6 make 2. Case and blanks
// count in the comparison, so bg1 is slot 4 with no washes, and BG1 with a blank on either side is
// unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTable,
    testing::Values(LookupCase{"card_lowest_slot_wins", u"BG1"_qs, {u"BG1"_qs, u"A"_qs, u"Golf"_qs, u"1"_qs}},
                    LookupCase{"plate_held_by_washes_only", u"NS1"_qs, {u"NS1"_qs, u"C"_qs, u"Fiat"_qs, u"2"_qs}},
                    LookupCase{"other_case_is_another_car", u"bg1"_qs, {u"bg1"_qs, u""_qs, u""_qs, u"0"_qs}},
                    LookupCase{"trailing_blank_not_found", u"BG1 "_qs, {}},
                    LookupCase{"leading_blank_not_found", u" BG1"_qs, {}},
                    LookupCase{"unknown", u"KG 77-AB"_qs, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Slot 0 and a wash of the file have an empty plate, and neither is a car.
TEST_F(Lookup, PotvrdiWithAnEmptyPlateLeavesTheWindowAsItIs)
{
    lookUp(u"BG1"_qs);
    click("Command3");
    // The plate box is empty now, because the lookup that found BG1 cleared it.
    click("cmdEnter");
    const QStringList cardBefore = card();
    click("cmdOK");
    EXPECT_EQ(card(), cardBefore);
    EXPECT_FALSE(openNewCardDialog());
    EXPECT_EQ(window->store().lastSlot(), 7u);
}

TEST_F(Lookup, OtkaziOfThePlateEntryClearsThePlate)
{
    click("cmdEnter");
    window->control<QLineEdit>("txtTablica")->setText(u"BG1"_qs);
    click("Command1");
    EXPECT_EQ(typedPlate(), u"");
}

TEST_F(Lookup, OtkaziOfTheCardKeepsTheCard)
{
    lookUp(u"BG1"_qs);
    click("Command2");
    EXPECT_EQ(card(), (QStringList{u"BG1"_qs, u"A"_qs, u"Golf"_qs, u"1"_qs}));
}

TEST_F(Lookup, NewCardIsMadeAndShown)
{
    lookUp(u"KG1"_qs);
    confirmNewCard(u"Yugo 45"_qs, u"D"_qs);
    EXPECT_FALSE(openNewCardDialog());
    // Seven slots came from the file, so the new card takes slot 8.
    EXPECT_EQ(window->store().lastSlot(), 8u);
    EXPECT_EQ(window->store().at(8), (Zapis{.Tablica = u"KG1"_qs, .Grupa = u"D"_qs, .Model = u"Yugo 45"_qs}));
    EXPECT_EQ(card(), (QStringList{u"KG1"_qs, u"D"_qs, u"Yugo 45"_qs, u"0"_qs}));
    EXPECT_EQ(window->control<QTableView>("ListView1")->model()->rowCount(), 0);
    EXPECT_EQ(typedPlate(), u"KG1"); // the lookup that found nothing left it there

    // The plate list learns of a new card only at its next rebuild.
    EXPECT_EQ(window->control<QListView>("List1")->model()->rowCount(), 3);

    // The lookup goes by the store and not by the plate list, which still holds just BG1, NS1 and
    // bg1, so the new card is found at once.
    lookUp(u"KG1"_qs);
    EXPECT_EQ(card(), (QStringList{u"KG1"_qs, u"D"_qs, u"Yugo 45"_qs, u"0"_qs}));
}

TEST_F(Lookup, EmptyBoxesMakeACardWithEmptyGroupAndModel)
{
    lookUp(u"KG1"_qs);
    confirmNewCard();
    EXPECT_EQ(window->store().at(8), (Zapis{.Tablica = u"KG1"_qs}));
    EXPECT_EQ(card(), (QStringList{u"KG1"_qs, u""_qs, u""_qs, u"0"_qs}));
}

TEST_F(Lookup, OpenDialogIsReusedAndMakesTheCardForTheLatestPlate)
{
    lookUp(u"KG1"_qs);
    frmNew *first = openNewCardDialog();
    ASSERT_TRUE(first);
    first->control<QLineEdit>("txtModel")->setText(u"Golf"_qs);

    // A second unknown plate changes the title of the open dialog and leaves the boxes as typed.
    // One confirmation then makes one card, for KG2; KG1 gets none.
    lookUp(u"KG2"_qs);
    ASSERT_EQ(openNewCardDialog(), first);
    EXPECT_EQ(first->title(), u"KG2");
    EXPECT_EQ(first->control<QLineEdit>("txtModel")->text(), u"Golf");
    ::click(*first, "cmdOK");
    EXPECT_EQ(window->store().lastSlot(), 8u);
    EXPECT_EQ(window->store().at(8).Tablica, u"KG2");
}

// The window manager may offer to minimise the dialog, which has no button
// of its own for it.
TEST_F(Lookup, MinimisedDialogComesBackForTheNextUnknownPlate)
{
    lookUp(u"KG1"_qs);
    frmNew *dialog = openNewCardDialog();
    ASSERT_TRUE(dialog);
    dialog->showMinimized();
    ASSERT_TRUE(dialog->isMinimized());

    lookUp(u"KG2"_qs);
    ASSERT_EQ(openNewCardDialog(), dialog);
    EXPECT_FALSE(dialog->isMinimized());
    EXPECT_EQ(dialog->title(), u"KG2");
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
}

TEST_F(Lookup, PrekiniChangesNothingAndTheNextOpeningStartsAfresh)
{
    lookUp(u"KG1"_qs);
    frmNew *dialog = openNewCardDialog();
    ASSERT_TRUE(dialog);
    dialog->control<QLineEdit>("txtModel")->setText(u"Golf"_qs);
    ::click(*dialog, "cmdExit");
    EXPECT_FALSE(openNewCardDialog());
    EXPECT_EQ(window->store().lastSlot(), 7u);
    EXPECT_EQ(typedPlate(), u"KG1");

    // KG1 is still in the plate box after the dialog was cancelled, so "Potvrdi" alone looks it up
    // again.
    click("cmdOK");
    dialog = openNewCardDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->control<QLineEdit>("txtModel")->text(), u"");
    EXPECT_EQ(dialog->title(), u"KG1");
}

TEST_F(Lookup, NewCardReplacesTheCardShownMeanwhile)
{
    lookUp(u"KG1"_qs);
    // Finding BG1 does not close the dialog or change its plate, so confirming it still makes the
    // card for KG1.
    lookUp(u"BG1"_qs);
    confirmNewCard(u"Zastava"_qs);
    EXPECT_EQ(card(), (QStringList{u"KG1"_qs, u""_qs, u"Zastava"_qs, u"0"_qs}));
}

TEST_F(Lookup, QuitWithTheDialogOpenMakesNoCard)
{
    lookUp(u"KG1"_qs);
    click("cmdQuit");
    EXPECT_EQ(ends, 1);
    // Neither KG1, whose dialog was never confirmed, nor the wash with the empty plate is in the
    // saved file.
    EXPECT_EQ(readDataFile(), Written);
}
