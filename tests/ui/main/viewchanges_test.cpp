#include "tests/support/printers.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QLineEdit>

#include <initializer_list>
#include <vector>

namespace {

using ::PrintTo; // rows of the table below print by name

const QByteArray ViewCars = "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"                // a card
                        "NS1\r\nC\r\nFiat\r\nMika\r\nSpolja\r\n1.1.\r\n"  // a plate held by washes only
                        "bg1\r\nB\r\nPolo\r\n\r\n\r\n\r\n";              // differs in case

// The views beyond the five the window is made for: a window left wide by a
// wash view stays wide until a handler sets its width, and each "Otkazi" or
// "Snimi" leaves the panels' flags as it found them or sets them its own way.
const WindowState NarrowStartView{1155, 4830, true, false, false};
const WindowState StartViewAllHidden{1155, 4830, false, false, false};
const WindowState WideStartView{1155, 11000, true, false, false};
const WindowState WidePlateEntryView{2310, 11000, true, false, false};
const WindowState WideCardView{2760, 11000, false, true, false};

// One thing the operator does: a click on a button of the main window or of
// the new card dialog, or a plate typed into the plate box.
struct Step
{
    enum Kind { Click, Type, ClickInDialog } kind;
    const char *what;
};
using Steps = std::vector<Step>;

Step press(const char *button) { return {Step::Click, button}; }
Step type(const char *plate) { return {Step::Type, plate}; }
Step inDialog(const char *button) { return {Step::ClickInDialog, button}; }

// "Unos Tablice", the plate typed, "Potvrdi".
Steps lookUp(const char *plate) { return {press("cmdEnter"), type(plate), press("cmdOK")}; }

Steps then(Steps steps, const Steps &more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// A view and the steps that lead to it from a window just started.
struct Start
{
    Steps steps;
    WindowState view;
};

const Start Fresh{{}, StartView};
const Start PlateEntry{{press("cmdEnter")}, PlateEntryView};
const Start Card{lookUp("BG1"), CardView};
const Start WashEntry{then(Card.steps, {press("Command3")}), WashEntryView};
const Start WashHistory{then(Card.steps, {press("Command4")}), WashHistoryView};
const Start WidePlateEntry{then(WashEntry.steps, {press("cmdEnter")}), WidePlateEntryView}; // the plate box empty
const Start WideStart{then(WidePlateEntry.steps, {press("Command1")}), WideStartView};
const Start DialogOpen{lookUp("KG1"), PlateEntryView};
const Start CardWithDialogOpen{then(DialogOpen.steps, lookUp("BG1")), CardView};
const Start WideWithDialogOpen{then(WashHistory.steps, lookUp("KG1")), WidePlateEntryView};
const Start NewCard{then(DialogOpen.steps, {inDialog("cmdOK")}), WashEntryView};
const Start NewCardClosed{then(NewCard.steps, {press("Command2")}), StartView};

struct ViewChange
{
    const char *name;
    Start from;
    Steps action;
    WindowState expected;
};

class ViewChanges : public MainWindowTest, public testing::WithParamInterface<ViewChange>
{
protected:
    void SetUp() override
    {
        writeDataFile(ViewCars);
        start();
    }

    void run(const Steps &steps)
    {
        for (const Step &step : steps) {
            switch (step.kind) {
            case Step::Click:
                click(step.what);
                break;
            case Step::Type:
                window->control<QLineEdit>("txtTablica")->setText(QString::fromUtf8(step.what));
                break;
            case Step::ClickInDialog: {
                frmNew *dialog = openNewCardDialog();
                ASSERT_TRUE(dialog) << "no new card dialog for " << step.what;
                ::click(*dialog, step.what);
                break;
            }
            }
        }
    }
};

} // namespace

TEST_P(ViewChanges, LeadFromTheStartingViewToTheExpectedOne)
{
    const ViewChange &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(run(c.from.steps));
    ASSERT_EQ(stateOf(*window), c.from.view) << "the starting view";
    ASSERT_NO_FATAL_FAILURE(run(c.action));
    EXPECT_EQ(stateOf(*window), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewChanges,
    testing::Values(
        // A plate looked up: the card when the store holds it, exactly as typed.
        ViewChange{"found_card", Fresh, lookUp("BG1"), CardView},
        ViewChange{"found_plate_held_by_washes_only", Fresh, lookUp("NS1"), CardView},
        ViewChange{"found_other_case", Fresh, lookUp("bg1"), CardView},
        ViewChange{"not_found_trailing_blank", Fresh, lookUp("BG1 "), PlateEntryView},
        ViewChange{"not_found_leading_blank", Fresh, lookUp(" BG1"), PlateEntryView},
        ViewChange{"not_found", Fresh, lookUp("KG 77-AB"), PlateEntryView},
        ViewChange{"empty_plate_changes_nothing", WidePlateEntry, {press("cmdOK")}, WidePlateEntryView},
        ViewChange{"found_while_the_dialog_is_open", DialogOpen, lookUp("BG1"), CardView},
        ViewChange{"found_from_a_wide_start", WideStart, lookUp("BG1"), WideCardView},
        ViewChange{"found_from_the_wash_history", WashHistory, lookUp("NS1"), WideCardView},
        // The new card dialog: its card in the wash entry view, from any view.
        ViewChange{"new_card_made", DialogOpen, {inDialog("cmdOK")}, WashEntryView},
        ViewChange{"new_card_made_over_a_card", CardWithDialogOpen, {inDialog("cmdOK")}, WashEntryView},
        ViewChange{"new_card_made_from_a_wide_window", WideWithDialogOpen, {inDialog("cmdOK")}, WashEntryView},
        ViewChange{"new_card_prekini", DialogOpen, {inDialog("cmdExit")}, PlateEntryView},
        // "Unos Tablice" and the two "Otkazi" that leave plate entry and the card.
        ViewChange{"unos_tablice_after_a_new_card_closed", NewCardClosed, {press("cmdEnter")}, PlateEntryView},
        ViewChange{"unos_tablice_from_a_new_card", NewCard, {press("cmdEnter")}, WidePlateEntryView},
        ViewChange{"unos_tablice_from_the_wash_history", WashHistory, {press("cmdEnter")}, WidePlateEntryView},
        ViewChange{"plate_entry_otkazi", PlateEntry, {press("Command1")}, NarrowStartView},
        ViewChange{"wide_plate_entry_otkazi", WidePlateEntry, {press("Command1")}, WideStartView},
        ViewChange{"card_otkazi", Card, {press("Command2")}, NarrowStartView},
        ViewChange{"card_otkazi_in_the_wash_entry_view", NewCard, {press("Command2")}, StartView},
        // The wash views, and the wash entry's "Snimi" and "Otkazi".
        ViewChange{"novo_pranje", Card, {press("Command3")}, WashEntryView},
        ViewChange{"prikaz_pranja_from_the_wash_entry", WashEntry, {press("Command4")}, WashHistoryView},
        ViewChange{"novo_pranje_from_the_wash_history", WashHistory, {press("Command3")}, WashEntryView},
        ViewChange{"snimi", WashEntry, {press("cmdNewWash")}, StartViewAllHidden},
        ViewChange{"wash_entry_otkazi", WashEntry, {press("cmdEnd3")}, StartView}),
    [](const auto &info) { return std::string(info.param.name); });
