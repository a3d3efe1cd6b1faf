#pragma once

#include "ui/toolkit/form.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

// Whether the operator can see the whole control: shown, and inside the
// window's client area.
inline bool inSight(const toolkit::Form &window, const QWidget *control)
{
    return control->isVisibleTo(&window)
           && window.rect().contains(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()));
}

// Clicks a button as the operator would, which needs it to be in sight.
inline void click(toolkit::Form &window, const char *button)
{
    auto *b = window.control<QAbstractButton>(button);
    ASSERT_TRUE(b) << button;
    ASSERT_TRUE(inSight(window, b)) << button << " is not in sight";
    QTest::mouseClick(b, Qt::LeftButton);
}

// The names of the controls that the keyboard focus can reach by Tab.
inline QStringList tabReachable(const toolkit::Form &window)
{
    QStringList names;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) && !w->objectName().isEmpty()
            && !w->objectName().startsWith(u"qt_"))
            names.append(w->objectName());
    }
    names.sort();
    return names;
}
