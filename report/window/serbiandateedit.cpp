/*
 * Puts off making the Serbian calendar until the field's first mouse or key press, then lets
 * QDateEdit handle that event as usual.
 */
#include "report/window/serbiandateedit.h"

#include "report/core/serbian/serbian.h"

#include <QCalendarWidget>

SerbianDateEdit::SerbianDateEdit()
{
    setCalendarPopup(true);
    setLocale(serbianLocale());
}

void SerbianDateEdit::mousePressEvent(QMouseEvent *event)
{
    // Must come before the base class, which may pop up the calendar while handling this very
    // press.
    makeCalendar();
    QDateEdit::mousePressEvent(event);
}

void SerbianDateEdit::keyPressEvent(QKeyEvent *event)
{
    makeCalendar();
    QDateEdit::keyPressEvent(event);
}

void SerbianDateEdit::makeCalendar()
{
    if (m_calendarMade)
        return;
    m_calendarMade = true;
    auto *calendar = new QCalendarWidget;
    calendar->setLocale(serbianLocale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setCalendarWidget(calendar); // owned by the field from here on
}
