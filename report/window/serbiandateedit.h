#pragma once

#include <QDateEdit>

// A date field with a calendar in Serbian, Latin script, its weeks from
// Monday, whatever the system's locale: Qt makes its own calendar under the
// system's, and keeps that one's first day of the week. The calendar is made
// when it is first popped up, as Qt's would be: two made with the window
// would be a third of the window's making.
class SerbianDateEdit : public QDateEdit
{
public:
    SerbianDateEdit();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void makeCalendar();
    bool m_calendarMade = false;
};
