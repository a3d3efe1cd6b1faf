/*
 * Turns typed amounts into whole hundredths and back into text. Prices and percents share one
 * reader and differ there only in the name used in messages and the upper limit. The writers split
 * a value with / 100 and % 100, so no floating point is involved, and they expect values of zero
 * or more.
 */
#include "report/core/counts/money.h"

#include <QRegularExpression>

namespace {

QString withThousands(qint64 whole)
{
    QString digits = QString::number(whole);
    // Goes from the right so that positions still to come stay valid: 1234567 gets a dot at 4,
    // then at 1, giving 1.234.567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits;
}

QString hundredths(Para para)
{
    return QStringLiteral("%1").arg(para % 100, 2, 10, QLatin1Char('0'));
}

// A number with at most two decimals, in hundredths; `what` names it in a problem.
AmountText readHundredths(QStringView text, const QString &what, qint64 most)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return {std::nullopt, QStringLiteral("%1: prazno").arg(what)};
    if (trimmed.startsWith(u'-'))
        return {std::nullopt, QStringLiteral("%1: ne moze biti negativno: %2").arg(what, trimmed)};
    // A dot only groups three digits: 1.200 is 1200, and 1200.50 is refused rather than read as a
    // decimal.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(trimmed);
    if (!match.hasMatch())
        return {std::nullopt, QStringLiteral("%1: nije broj oblika 1200, 1200,50 ili 1.200,50: %2").arg(what, trimmed)};
    const QString whole = match.captured(1).remove(u'.');
    // A single decimal means tenths: 12,5 gives 50 here and 1250 in all; no decimals give 00.
    const QString decimals = match.captured(2).leftJustified(2, u'0');
    // The length is tested first, so that multiplying by 100 cannot overflow.
    if (whole.size() > 12 || whole.toLongLong() * 100 + decimals.toLongLong() > most)
        return {std::nullopt, QStringLiteral("%1: preveliko: %2").arg(what, trimmed)};
    return {whole.toLongLong() * 100 + decimals.toLongLong(), {}};
}

} // namespace

AmountText readPrice(QStringView text)
{
    return readHundredths(text, QStringLiteral("Cena"), qint64(999'999'999) * 100 + 99);
}

AmountText readPercent(QStringView text)
{
    return readHundredths(text, QStringLiteral("Procenat"), 100 * 100);
}

QString percentText(qint64 hundredths)
{
    return percentNumber(hundredths) + QStringLiteral(" %");
}

QString percentNumber(qint64 hundredths)
{
    QString text = QString::number(hundredths / 100);
    if (hundredths % 100 != 0)
        text += u',' + ::hundredths(hundredths);
    // 1250 gives 12,50 and then 12,5; the test for a comma keeps the zero of 40.
    if (text.endsWith(u'0') && text.contains(u','))
        text.chop(1);
    return text;
}

QString moneyText(Para para)
{
    return priceText(para) + QStringLiteral(" din");
}

QString priceText(Para para)
{
    return withThousands(para / 100) + u',' + hundredths(para);
}

QString csvMoney(Para para)
{
    return QString::number(para / 100) + u',' + hundredths(para);
}
