/*
 * Checks how a form built from a design table in twips behaves as Qt widgets: title, client size,
 * captions, text boxes and tab focus. Each test builds its own Form from the one constant Design,
 * finds widgets by name and type through control<>(), and changes them directly, by setCaption()
 * or by a list of steps given to apply(). The paste tests share the application's clipboard, so
 * they fill it just before they paste.
 */
#include "tests/support/printers.h"
#include "tests/ui/support/windowhelpers.h"
#include "ui/toolkit/commandbutton.h"
#include "ui/toolkit/form.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using design::Kind;
using toolkit::Step;

// Positions and sizes are in twips, 15 to a pixel in the sizes expected below. The client area
// starts 100 pixels high: `frame` (600 + 900 twips) ends exactly at its lower edge, while `below`
// starts at 3000 twips, 200 pixels down, and is out of sight until the form grows. The 1 that ends
// `one` is its maximum length.
const design::Control Controls[] = {
    {"button", Kind::Button, nullptr, "Napravi novi karticu", 45, 45, 1185, 465},
    {"frame", Kind::Frame, nullptr, "", 0, 600, 3000, 900},
    {"box", Kind::TextBox, "frame", "", 90, 90, 1500, 285},
    {"one", Kind::TextBox, "frame", "", 90, 450, 300, 285, {}, 1},
    {"left", Kind::Label, nullptr, "", 1500, 45, 45, 195},
    {"right", Kind::Label, nullptr, "Usluga:", 1500, 300, 540, 195, Qt::AlignRight},
    {"below", Kind::Button, nullptr, "Dole", 45, 3000, 1000, 300},
};
const design::Window Design{"Proba", 4000, 1500, false, Controls};

} // namespace

TEST(Form, TitleReadsBackExactlyAndShowsAsTyped)
{
    toolkit::Form form(Design);
    EXPECT_EQ(form.title(), u"Proba");
    // It also creates that window: windowHandle() would be null in the loop without it.
    form.winId(); // the window system's window shows the title
    // Qt's own setWindowTitle() takes `[*]` as the place for its modified mark and `[*][*]` as an
    // escaped one, so both must be shown to come through whole.
    for (const QString &plate : {u" BG 1 "_qs, u"A&B"_qs, u"[*]"_qs, u"x[*][*]y"_qs, u"Čačak šđž"_qs, u""_qs}) {
        form.setTitle(plate);
        EXPECT_EQ(form.title(), plate);
        EXPECT_EQ(form.windowHandle()->title(), plate);
    }
}

TEST(Form, OuterSizeGivesTheClientAreaByTheFrameAllowance)
{
    toolkit::Form form(Design);
    EXPECT_EQ(form.size(), QSize(267, 100));
    const Step steps[] = {{Step::Height, 2310}, {Step::Width, 11000}};
    form.apply(steps);
    EXPECT_EQ(form.outerHeight(), 2310);
    EXPECT_EQ(form.outerWidth(), 11000);
    // 11000 x 2310 twips is about 733 x 154 pixels; the frame allowance takes some 6 from the
    // width and 32 from the height.
    EXPECT_EQ(form.size(), QSize(727, 122));
}

TEST(FormDeathTest, AControlTheDesignLacksStopsTheProgram)
{
    // This style runs the child as a fresh start of the test binary, not as a bare fork, which is
    // unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Qt writes its messages to the error output only where it sees a
    // console, which the dying child lacks on Windows when run without one.
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    const toolkit::Form form(Design);
    EXPECT_DEATH(form.control<QLineEdit>("lbl"), "no QLineEdit named lbl");
    EXPECT_DEATH(form.control<QLabel>("box"), "no QLabel named box"); // there, but of another kind
    qunsetenv("QT_FORCE_STDERR_LOGGING");
}

TEST(Form, LabelSizesItselfToItsCaption)
{
    toolkit::Form form(Design);
    auto *left = form.control<QLabel>("left");
    auto *right = form.control<QLabel>("right");
    EXPECT_EQ(left->width(), 3); // 45 twips while empty
    const int rightEdge = right->geometry().right();

    toolkit::Form::setCaption(left, u"Golf"_qs);
    toolkit::Form::setCaption(right, u"Usluga koja je obavljena:"_qs);
    EXPECT_EQ(left->x(), 100);
    EXPECT_GE(left->width(), left->fontMetrics().horizontalAdvance(u"Golf"_qs));
    EXPECT_GT(right->width(), 36);
    EXPECT_EQ(right->geometry().right(), rightEdge); // right-aligned text grows to the left
    EXPECT_EQ(left->text(), u"Golf");
}

TEST(Form, LabelShowsMarkupAsPlainText)
{
    toolkit::Form form(Design);
    auto *left = form.control<QLabel>("left");
    toolkit::Form::setCaption(left, u"<b>A</b>"_qs);
    EXPECT_EQ(left->textFormat(), Qt::PlainText);
    // Eight characters shown as typed are far wider than five times "A"; read as markup, the
    // caption would be a single bold letter.
    EXPECT_GT(left->width(), left->fontMetrics().horizontalAdvance(u"A"_qs) * 5);
}

struct LineBreakCase
{
    const char *name;
    QString typed;
    QString kept;
};

class TextBoxLineBreaks : public testing::TestWithParam<LineBreakCase>
{
};

TEST_P(TextBoxLineBreaks, BecomeSingleBlanksWhenSetOrPasted)
{
    toolkit::Form form(Design);
    auto *box = form.control<QLineEdit>("box");
    box->setText(GetParam().typed);
    EXPECT_EQ(box->text(), GetParam().kept);

    // Emptied first, as a paste inserts at the cursor and would add to the text already there.
    box->clear();
    QApplication::clipboard()->setText(GetParam().typed);
    box->paste();
    EXPECT_EQ(box->text(), GetParam().kept);
}

// CR LF counts as one break and gives one blank, but LF CR gives two. In "several", three CR LF
// pairs and a last LF become four blanks: one before x, two between x and y, one after y.
INSTANTIATE_TEST_SUITE_P(Cases, TextBoxLineBreaks,
                         testing::Values(LineBreakCase{"none", u"BG 123"_qs, u"BG 123"_qs},
                                         LineBreakCase{"cr_lf", u"a\r\nb"_qs, u"a b"_qs},
                                         LineBreakCase{"cr", u"a\rb"_qs, u"a b"_qs},
                                         LineBreakCase{"lf", u"a\nb"_qs, u"a b"_qs},
                                         LineBreakCase{"lf_cr_is_two", u"a\n\rb"_qs, u"a  b"_qs},
                                         LineBreakCase{"several", u"\r\nx\r\n\r\ny\n"_qs, u" x  y "_qs}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Form, TextBoxWithoutAMaximumLengthTakesALongTextWhole)
{
    toolkit::Form form(Design);
    auto *box = form.control<QLineEdit>("box");
    // 100,000 characters, well past QLineEdit's default limit of 32767; the closing z shows that
    // the end arrived too.
    const QString worker = QString(99'999, u'a') + u'z';
    box->setText(worker);
    EXPECT_EQ(box->text(), worker);
    box->clear();
    QApplication::clipboard()->setText(worker);
    box->paste();
    EXPECT_EQ(box->text(), worker);
}

// A box of one character, holding `held` with the cursor at its start, when
// `pasted` is pasted. U+1F697 is one character in two UTF-16 units.
struct OneCharacterCase
{
    const char *name;
    QString held;
    QString pasted;
    QString kept;
};

class OneCharacterBox : public testing::TestWithParam<OneCharacterCase>
{
};

TEST_P(OneCharacterBox, TakesWholeCharactersOnlyAndKeepsWhatItHeld)
{
    toolkit::Form form(Design);
    auto *one = form.control<QLineEdit>("one");
    one->setText(GetParam().held);
    // With the cursor at the start, a box that took the paste and then cut the result to one
    // character would lose what it held.
    one->setCursorPosition(0);
    QApplication::clipboard()->setText(GetParam().pasted);
    one->paste();
    EXPECT_EQ(one->text(), GetParam().kept);
}

// The limit counts characters after line breaks are turned into blanks: "\r\nB" becomes " B", of
// which the blank is kept. A limit of one UTF-16 unit would split or refuse U+1F697.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneCharacterBox,
    testing::Values(OneCharacterCase{"first_of_two", u""_qs, u"AB"_qs, u"A"_qs},
                    OneCharacterCase{"line_break_as_blank", u""_qs, u"\r\nB"_qs, u" "_qs},
                    OneCharacterCase{"outside_the_bmp_whole", u""_qs, u"\U0001F697"_qs, u"\U0001F697"_qs},
                    OneCharacterCase{"outside_the_bmp_second", u""_qs, u"A\U0001F697"_qs, u"A"_qs},
                    OneCharacterCase{"outside_the_bmp_first", u""_qs, u"\U0001F697A"_qs, u"\U0001F697"_qs},
                    OneCharacterCase{"full_with_a_letter", u"B"_qs, u"\U0001F697"_qs, u"B"_qs},
                    OneCharacterCase{"full_outside_the_bmp", u"\U0001F697"_qs, u"A"_qs, u"\U0001F697"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Form, ButtonWrapsACaptionTooWideForIt)
{
    toolkit::Form form(Design);
    auto *button = form.control<toolkit::CommandButton>("button");
    EXPECT_EQ(button->caption(), u"Napravi novi karticu");
    EXPECT_TRUE(button->text().contains(u'\n'));
    // Breaks stand in place of blanks, so no word is split and caption() still gives the unbroken
    // text.
    EXPECT_EQ(button->text().replace(u'\n', u' '), button->caption());
    for (const QString &line : button->text().split(u'\n'))
        EXPECT_LE(button->fontMetrics().horizontalAdvance(line), button->width() - 8) << line.toStdString();
    EXPECT_EQ(form.control<toolkit::CommandButton>("below")->text(), u"Dole");
}

TEST(Form, FocusReachesOnlyControlsInSight)
{
    toolkit::Form form(Design);
    // tabReachable() does not look at positions, so `below` is missing only if the form itself
    // keeps it from the focus. The names come sorted, not in tab order.
    EXPECT_EQ(tabReachable(form), (QStringList{u"box"_qs, u"button"_qs, u"one"_qs}));

    const Step hideFrame[] = {{Step::Hide, 0, "frame"}};
    // Focus starts inside the frame, so hiding the frame must hand it on to a control still in
    // sight.
    form.control<QLineEdit>("box")->setFocus();
    form.apply(hideFrame);
    EXPECT_EQ(tabReachable(form), (QStringList{u"button"_qs}));
    EXPECT_EQ(form.focusWidget(), form.control<QWidget>("button"));

    // 4000 twips outside leave about 234 pixels of client height, enough for `below`, which ends
    // at 220.
    const Step tall[] = {{Step::Show, 0, "frame"}, {Step::Height, 4000}};
    form.apply(tall);
    EXPECT_EQ(tabReachable(form), (QStringList{u"below"_qs, u"box"_qs, u"button"_qs, u"one"_qs}));
}
