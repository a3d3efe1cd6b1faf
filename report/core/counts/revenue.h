#pragma once

#include "report/core/counts/pricebook.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// What the period's washes earned, priced by the price list. A wash whose
// service has no price on its day is never guessed: it is counted under
// "Bez cene" and left out of every sum, and each worker's and service's row
// counts its own such washes. Names group as foldedName() has them, shown
// as first met.
struct Revenue
{
    struct Worker
    {
        QString name;
        Para revenue;
        qint64 percent; // their share, in hundredths of a percent
        Para share;     // of their revenue, rounded to the para
        std::uint64_t unpricedWashes;
    };
    struct Service
    {
        QString name;
        Para revenue;
        std::uint64_t unpricedWashes;
    };
    struct WorkerService
    {
        QString worker;
        QString service;
        Para revenue;
        std::uint64_t unpricedWashes;
    };
    struct FileWorker
    {
        QString counter; // as counterNames() has it
        QString worker;
        Para revenue;
        std::uint64_t unpricedWashes;
    };
    struct Unpriced
    {
        QString service;
        std::uint64_t washes;
    };

    Para total = 0;
    std::uint64_t unpricedWashes = 0;
    // The revenue of one day of the period: none without priced washes.
    Para ofDay(QDate day) const;
    struct Day
    {
        QDate day;
        Para revenue;
    };
    std::vector<Day> perDay;                    // the days with priced washes, in order
    std::vector<Para> perFile;                  // as the index's files
    std::vector<Worker> perWorker;              // most revenue first, then by name; with unpriced washes alone too
    std::vector<Service> perService;            // likewise
    std::vector<WorkerService> perWorkerService; // likewise
    std::vector<FileWorker> perFileWorker;       // of several files: by counter, then most revenue first
    std::vector<Unpriced> unpriced;             // most washes first, then by name
};

Revenue revenueOf(const WashIndex &index, QDate from, QDate to, const PriceBook &book);

// A worker's share of `revenue` at `percent` hundredths of a percent, to the
// nearest para (a half up).
Para shareOf(Para revenue, qint64 percent);
