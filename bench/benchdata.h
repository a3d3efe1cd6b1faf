#pragma once

#include "store/moddeklaracije.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What the benchmarks run on, for each store size: a generated data file,
// and the store loaded from it with a few cars picked out. Made on first use
// and kept for the whole run.
struct Sample
{
    QString file;
    Zapisi store;
    PlateList plates;
    QStringList spreadCars; // plates from all over the store
    QString averageCar;     // a car with the mean number of washes
    QString busiestCar;     // the car with the most washes
};

// The generated data file of `records` records; the seed makes another
// counter's file.
QString sampleFile(std::uint32_t records, std::uint32_t seed = 1);
const Sample &sample(std::uint32_t records);
// A path in the run's temporary folder.
QString scratchPath(const QString &name);
