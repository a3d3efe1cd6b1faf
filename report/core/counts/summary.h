#pragma once

#include "report/core/index/washindex.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// What the report shows for a period, counted from the index.
struct Summary
{
    struct Named
    {
        QString name;
        std::uint64_t washes;
    };
    struct WorkerService
    {
        QString worker;
        QString service;
        std::uint64_t washes;
    };
    struct Day
    {
        QDate day;
        std::uint64_t washes;
    };
    struct Car
    {
        QString plate;
        QString model;
        QString group;
        std::uint64_t washes;
        QDate lastWash;
    };
    struct FileShare
    {
        QString path;
        std::uint64_t washes;
    };
    struct FileWorker
    {
        QString counter; // as counterNames() has it
        QString worker;     // as in perWorker
        std::uint64_t washes;
    };

    QDate from;
    QDate to;
    std::uint64_t washes = 0;
    std::uint64_t newCards = 0;
    std::uint64_t cars = 0; // different plates washed, over all files
    // Most washes first, then in Serbian alphabetical order. Workers and
    // services that differ only in case and blanks are one, under the
    // spelling of most washes.
    std::vector<Named> perWorker;
    std::vector<Named> perService;
    std::vector<WorkerService> perWorkerService;
    std::vector<Day> perDay;        // the period's days with washes, in order
    std::vector<Car> topCars;       // the TopCars cars with the most washes; group and model of the last wash
    std::vector<FileShare> perFile; // every file, in the order given
    std::vector<FileWorker> perFileWorker; // of several files: by counter, then most washes first

    static constexpr std::size_t TopCars = 20;
};

Summary summarize(const WashIndex &index, QDate from, QDate to);
