/*
 * Gives names, numbers and shares their Serbian form through one shared locale, and chooses noun
 * forms by count.
 */
#include "report/core/serbian/serbian.h"

#include <QCollator>

const QLocale &serbianLocale()
{
    // The script is named because Serbian in Qt is Cyrillic by default.
    static const QLocale locale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    return locale;
}

int compareNames(QStringView a, QStringView b)
{
    static const QCollator collator = [] {
        QCollator made(serbianLocale());
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(true); // Radnik2 before Radnik10
        return made;
    }();
    const int order = collator.compare(a, b);
    return order != 0 ? order : a.compare(b); // names equal to the collator still in one order
}

PluralForm pluralForm(std::uint64_t count)
{
    // 21 is One but 11 and 111 are Many; 22 is Few but 12 is Many; 0 is Many.
    const std::uint64_t last = count % 10;
    const std::uint64_t lastTwo = count % 100;
    if (last == 1 && lastTwo != 11)
        return PluralForm::One;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return PluralForm::Few;
    return PluralForm::Many;
}

QString washesWord(std::uint64_t count)
{
    // Few and Many share a word here: 1 pranje, 3 pranja, 5 pranja, 21 pranje.
    return pluralForm(count) == PluralForm::One ? QStringLiteral("pranje") : QStringLiteral("pranja");
}

QString washesText(std::uint64_t count)
{
    return numberText(count) + u' ' + washesWord(count);
}

QString numberText(std::uint64_t number)
{
    return serbianLocale().toString(qulonglong(number));
}

QString shareText(std::uint64_t part, std::uint64_t whole)
{
    // Without a whole there is nothing to divide by. 1 of 8 gives "12,5 %".
    if (whole == 0)
        return QStringLiteral("-");
    return serbianLocale().toString(100.0 * double(part) / double(whole), 'f', 1) + QStringLiteral(" %");
}

QString monthText(QDate day)
{
    return QStringLiteral("%1.%2.").arg(day.month()).arg(day.year());
}
