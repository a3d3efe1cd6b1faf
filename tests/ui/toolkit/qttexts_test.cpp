/*
 * Opens a text box's context menu with a synthetic right-click event and compares its captions, in
 * order, with the Serbian ones expected once the Serbian Qt texts are in use.
 */
#include "tests/support/printers.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qttexts.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

const design::Control BoxControls[] = {{"box", design::Kind::TextBox, nullptr, "", 90, 90, 1500, 285}};
const design::Window BoxDesign{"Proba", 2000, 600, false, BoxControls};

// Right-clicks the box and reads the menu that opens, without the keys
// after the tab.
QStringList contextMenuTexts(QLineEdit *box)
{
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // A marker entry makes the comparison fail with a readable reason instead of a null
    // dereference.
    if (!menu)
        return {u"<no menu>"_qs};
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // Separators carry no caption to compare; for the rest, a text of "&Kopiraj", a tab and
        // "Ctrl+C" is cut to "&Kopiraj".
        if (!action->isSeparator())
            texts.append(action->text().section(u'\t', 0, 0));
    }
    menu->close();
    return texts;
}

} // namespace

TEST(QtTexts, TextBoxMenuSpeaksSerbian)
{
    toolkit::useSerbianQtTexts();
    toolkit::Form form(BoxDesign);
    form.showCentred();
    auto *box = form.control<QLineEdit>("box");
    box->setText(u"BG1"_qs);
    EXPECT_EQ(contextMenuTexts(box), (QStringList{u"&Opozovi"_qs, u"&Ponovi"_qs, u"Ise&ci"_qs, u"&Kopiraj"_qs,
                                                  u"&Nalepi"_qs, u"Obrisi"_qs, u"Izaberi sve"_qs}));
}
