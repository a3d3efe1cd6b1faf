#pragma once

#include "ui/newcard/frmnew.h"

#include <QApplication>

// The new card dialog on the screen, if one is open.
inline frmNew *openNewCardDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<frmNew *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
