#pragma once

#include "report/core/counts/pricebook.h"

#include <QDate>

#include <cstdint>

// The period beside the period before it, of as many days, and beside the
// same days a year before: washes, revenue and the average price of a priced
// wash, each with its change.
struct PeriodFigures
{
    QDate from;
    QDate to;
    std::uint64_t washes = 0;
    std::uint64_t pricedWashes = 0;
    Para revenue = 0;
    // Of the priced washes, to the nearest para; none without any.
    std::optional<Para> averagePrice() const;
};

struct Comparison
{
    PeriodFigures period;
    PeriodFigures previous;   // as many days, just before
    PeriodFigures yearBefore; // the same days a year before (28 February for a 29th)
};

// Unpriced without a price book: washes alone.
Comparison compareWithEarlier(const WashIndex &index, QDate from, QDate to, const PriceBook *book);
