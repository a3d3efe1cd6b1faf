#pragma once

#include "tests/ui/support/newcard.h"
#include "tests/ui/support/windowhelpers.h"
#include "ui/main/frmblistana.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

// The register's main window, once runRegister() has made it.
inline frmBlistana *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<frmBlistana *>(w))
            return window;
    }
    return nullptr;
}

// A new car's first wash, as the operator makes it: two records.
inline void firstVisit()
{
    frmBlistana *window = mainWindow();
    ASSERT_TRUE(window);
    click(*window, "cmdEnter");
    window->control<QLineEdit>("txtTablica")->setText(u"BG1"_qs);
    click(*window, "cmdOK");
    frmNew *dialog = openNewCardDialog();
    ASSERT_TRUE(dialog);
    click(*dialog, "cmdOK");
    window->control<QLineEdit>("txtRadnik")->setText(u"Pera"_qs);
    click(*window, "cmdNewWash");
}
