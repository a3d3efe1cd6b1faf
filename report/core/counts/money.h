#pragma once

#include <QString>
#include <QStringView>
#include <QtNumeric>

#include <limits>
#include <optional>

// Money is counted in para, a hundredth of a dinar, as whole numbers: sums of
// a million washes stay exact.
using Para = qint64;

// Adds to a sum of money, which stops at the largest a Para holds rather than
// wrap round to a negative one (some 92 million washes at the highest price).
inline void addMoney(Para &sum, Para amount)
{
    if (qAddOverflow(sum, amount, &sum))
        sum = std::numeric_limits<Para>::max();
}

// A price as the owner writes it: 1200, 1200,5, 1200,50 or 1.200,50 (a dot
// between groups of three digits, a comma before at most two decimals).
// Either the price or why it is not one, in the owner's words.
struct AmountText
{
    std::optional<qint64> hundredths;
    QString problem;
};
AmountText readPrice(QStringView text); // in para, up to 999.999.999,99
// A worker's share in hundredths of a percent, written as a price is: 40, 12,5.
AmountText readPercent(QStringView text);
QString percentText(qint64 hundredths);   // 12,5 %
QString percentNumber(qint64 hundredths); // 12,5

// 12.345,00 din; never negative, as no price is.
QString moneyText(Para para);
// 12.345,00: the price as the owner writes it back.
QString priceText(Para para);
// 12345,00: the number form of a CSV, without a thousands separator.
QString csvMoney(Para para);
