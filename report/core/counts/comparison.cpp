/*
 * Counts and prices the washes of a period, of the equally long one just before it and of the same
 * dates a year earlier. One WashPrices serves all three.
 */
#include "report/core/counts/comparison.h"

namespace {

PeriodFigures figuresOf(const WashIndex &index, QDate from, QDate to, const WashPrices *prices)
{
    PeriodFigures figures{from, to};
    const WashIndex::Washes washes = index.between(from, to);
    figures.washes = washes.size();
    if (prices)
        for (const WashIndex::Wash &wash : washes)
            if (const std::optional<Para> price = prices->of(wash)) {
                ++figures.pricedWashes;
                addMoney(figures.revenue, *price);
            }
    return figures;
}

} // namespace

std::optional<Para> PeriodFigures::averagePrice() const
{
    // Guards the division below against zero.
    if (pricedWashes == 0)
        return std::nullopt;
    const auto count = Para(pricedWashes);
    // Rounds half up in whole numbers: 500 para over 3 washes is 166, rest 2, and 2 * 2 >= 3 makes
    // it 167.
    return revenue / count + (revenue % count * 2 >= count ? 1 : 0);
}

Comparison compareWithEarlier(const WashIndex &index, QDate from, QDate to, const PriceBook *book)
{
    const std::optional<WashPrices> prices = book ? std::optional<WashPrices>(std::in_place, index, *book) : std::nullopt;
    const WashPrices *priced = prices ? &*prices : nullptr;
    // Both ends count: 1 to 7 March is 6 + 1 = 7 days.
    const qint64 days = from.daysTo(to) + 1;
    return {figuresOf(index, from, to, priced), figuresOf(index, from.addDays(-days), from.addDays(-1), priced),
            figuresOf(index, from.addYears(-1), to.addYears(-1), priced)};
}
