/*
 * Works the new card dialog through its named controls and checks both its layout and what it
 * hands to its callback. The fixture's callback appends plate, group and model to a list, so a
 * test learns whether a card was made by reading that list after the clicks or keys. The plate is
 * expected from the window title, the other two from text boxes.
 */
#include "tests/support/printers.h"
#include "tests/support/wine.h"
#include "tests/ui/support/windowhelpers.h"
#include "ui/newcard/frmnew.h"
#include "ui/toolkit/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct Made
{
    QString plate, group, model;
    bool operator==(const Made &) const = default;
};

class NewCardDialog : public testing::Test
{
protected:
    NewCardDialog()
        : dialog([this](const QString &plate, const QString &group, const QString &model) {
            // The braces fill Made by position, and its three fields share one type, so a changed
            // order would still compile.
            made.push_back({plate, group, model});
        })
    {
    }

    // Declared before the dialog, so it is built first and outlives the dialog whose callback
    // writes to it.
    std::vector<Made> made;
    frmNew dialog;
};

} // namespace

TEST_F(NewCardDialog, OpensAsDesigned)
{
    dialog.showCentred();
    EXPECT_EQ(dialog.title(), u"Pravljenje nove kartice");
    EXPECT_EQ(dialog.size(), QSize(266, 120)); // 3990 x 1800 twips
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.control<QLineEdit>("txtModel")->text(), u"");
    EXPECT_EQ(dialog.control<QLineEdit>("txtGrupa")->text(), u"");
    EXPECT_EQ(dialog.control<QLabel>("Label1")->text(), u"Tablica koju ste uneli ne postoji u bazi podataka. ");

    dialog.activateWindow();
    // The focus widget can be null while no window is active, and the loop below dereferences it,
    // so the test stops here on failure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.control<QWidget>("txtModel"));
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        order.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{u"txtModel"_qs, u"txtGrupa"_qs, u"cmdOK"_qs, u"cmdExit"_qs}));
}

TEST_F(NewCardDialog, EveryCaptionFitsItsDesignWidth)
{
    if (underWine())
        GTEST_SKIP() << WineMeasuresTextOtherwise;
    // At 15 twips to the pixel, 3495 twips allow Label1 233 pixels.
    for (const auto &[name, designWidth] : {std::pair{"Label1", 3495}, {"Label2", 1290}, {"Label3", 645}})
        EXPECT_LE(dialog.control<QLabel>(name)->width(), twips::toPixels(designWidth)) << name;
}

TEST_F(NewCardDialog, GroupTakesOneCharacterEvenPasted)
{
    auto *group = dialog.control<QLineEdit>("txtGrupa");
    QApplication::clipboard()->setText(u"AB"_qs);
    group->paste();
    EXPECT_EQ(group->text(), u"A");
    auto *model = dialog.control<QLineEdit>("txtModel");
    const QString longModel(300, u'x');
    model->setText(longModel);
    EXPECT_EQ(model->text(), longModel);
}

TEST_F(NewCardDialog, EnterAndEscapeDoNothing)
{
    dialog.showCentred();
    dialog.setTitle(u"BG1"_qs);
    auto *model = dialog.control<QLineEdit>("txtModel");
    QTest::keyClick(model, Qt::Key_Return);
    QTest::keyClick(model, Qt::Key_Escape);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(NewCardDialog, ConfirmMakesTheCardForThePlateInTheTitleAndCloses)
{
    dialog.showCentred();
    // Qt reads [*] in a window title as the place of its modified mark, so this title shows that
    // the plate comes back unaltered, outer blanks included.
    dialog.setTitle(u" bg [*] & 1 "_qs);
    dialog.control<QLineEdit>("txtModel")->setText(u"Golf 7"_qs);
    dialog.control<QLineEdit>("txtGrupa")->setText(u"B"_qs);
    click(dialog, "cmdOK");
    EXPECT_EQ(made, (std::vector<Made>{{u" bg [*] & 1 "_qs, u"B"_qs, u"Golf 7"_qs}}));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NewCardDialog, PrekiniAndTheCloseBoxMakeNothing)
{
    dialog.showCentred();
    click(dialog, "cmdExit");
    EXPECT_FALSE(dialog.isVisible());
    // Shown again so that closing is tried on an open dialog; the one check of the list then
    // covers both ways out.
    dialog.showCentred();
    EXPECT_TRUE(dialog.close());
    EXPECT_TRUE(made.empty());
}
