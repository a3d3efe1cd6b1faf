/*
 * Formats the date with the system's locale, not the program's default one.
 */
#include "ui/toolkit/clock.h"

#include <QDate>
#include <QLocale>

namespace toolkit {

QString todayShortDate()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace toolkit
