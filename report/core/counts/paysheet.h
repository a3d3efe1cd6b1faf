#pragma once

#include "report/core/counts/pricebook.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// The pay sheet ("Obracun") of a period: for each worker, each day's washes,
// revenue and earnings, and the washes without a price, which earn nothing
// until they are priced. Workers group as foldedName() has them, shown in
// the spelling of most washes, as in the report's tables.
struct PaySheet
{
    struct Day
    {
        QDate day;
        std::uint64_t washes = 0;
        std::uint64_t unpricedWashes = 0;
        Para revenue = 0;
        // The days' earnings add up to the share of the worker's whole
        // revenue: each is the share of the revenue so far less the share
        // before, so that no para is lost to rounding day by day.
        Para earnings = 0;
    };
    struct Worker
    {
        QString name;
        qint64 percent = 0; // hundredths of a percent
        std::vector<Day> days; // those with washes, in order
        std::uint64_t washes = 0;
        std::uint64_t unpricedWashes = 0;
        Para revenue = 0;
        Para earnings = 0; // shareOf(revenue, percent), the "Zarada radnika" of the tables
    };
    QDate from;
    QDate to;
    std::vector<Worker> workers; // in Serbian alphabetical order
};

PaySheet paySheetOf(const WashIndex &index, QDate from, QDate to, const PriceBook &book);
