/*
 * Words and orders what the report shows: names, counts, shares and months. Number and share texts
 * go through one fixed locale, which also sets up the name collator, so neither follows the
 * system's settings. Both are built on first use and then kept.
 */
#include "report/core/serbian/serbian.h"

#include <algorithm>
#include <limits>

#include <QCollator>

const QLocale &serbianLocale()
{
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
    // "Ana" and "ana" tie in the collator, so zero is left for identical strings alone.
    return order != 0 ? order : a.compare(b); // names equal to the collator still in one order
}

PluralForm pluralForm(std::uint64_t count)
{
    // 112 ends in 2, but its last two digits, 12, make it Many; 122 ends in 22 and is Few.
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

QStringList sharesText(const std::vector<std::uint64_t> &parts)
{
    // Tenths of a percent are parts of a thousand: a part times 1000 must
    // fit, so beyond that the parts are counted coarser.
    std::uint64_t whole = 0;
    for (const std::uint64_t part : parts)
        whole += part;
    // This is 1 for ordinary sums; for huge ones it shrinks the parts, and the smallest may drop
    // to 0.
    const std::uint64_t coarser = whole / (std::numeric_limits<std::uint64_t>::max() / 1000 / (parts.size() + 1)) + 1;
    whole = 0;
    for (const std::uint64_t part : parts)
        whole += part / coarser;
    if (whole == 0)
        return QStringList(qsizetype(parts.size()), QStringLiteral("-"));

    std::vector<std::uint64_t> tenths(parts.size());
    std::vector<std::size_t> byRemainder(parts.size());
    std::uint64_t given = 0;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        tenths[at] = parts[at] / coarser * 1000 / whole;
        given += tenths[at];
        byRemainder[at] = at;
    }
    const auto remainder = [&](std::size_t at) { return parts[at] / coarser * 1000 % whole; };
    std::stable_sort(byRemainder.begin(), byRemainder.end(),
                     [&](std::size_t a, std::size_t b) { return remainder(a) > remainder(b); });
    // Parts 1, 1, 1 get 333 tenths each, 999 in all; the remainders tie, so the stable sort gives
    // the first part the missing tenth: 33,4, 33,3, 33,3. Fewer tenths are missing than there are
    // parts, so the index stays in range.
    for (std::size_t at = 0; given < 1000; ++at, ++given)
        ++tenths[byRemainder[at]];

    QStringList texts;
    for (const std::uint64_t share : tenths)
        texts.append(serbianLocale().toString(double(share) / 10, 'f', 1) + QStringLiteral(" %"));
    return texts;
}

QString monthText(QDate day)
{
    return QStringLiteral("%1.%2.").arg(day.month()).arg(day.year());
}
