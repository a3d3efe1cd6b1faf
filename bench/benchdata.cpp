/*
 * Makes the benchmarks' data on demand and caches it in function-local statics. A sample is built
 * by generating its file in the temporary folder, loading that into a store and picking cars from
 * the loaded plates. A step that fails ends the whole process, so callers get a usable result or
 * none.
 */
#include "bench/benchdata.h"

#include "tools/generate/sampledata.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

[[noreturn]] void giveUp(const QString &why)
{
    std::fprintf(stderr, "blistana-bench: %s\n", qPrintable(why));
    // Runs the static destructors, so the temporary folder is removed on failure too.
    std::exit(1);
}

void pickCars(Sample &sample)
{
    const qsizetype cars = sample.plates.rowCount();
    if (cars == 0)
        giveUp(QStringLiteral("the sample has no cars"));
    constexpr qsizetype Spread = 1024;
    // Spaces the picks evenly by integer division: with 10000 cars, i = 1 gives row 9 and i = 1023
    // gives row 9990. With fewer than 1024 cars rows repeat, so the list still has 1024 entries.
    for (qsizetype i = 0; i < Spread; ++i)
        sample.spreadCars.append(sample.store.plateText(sample.plates.row(i * cars / Spread)).toString());

    std::uint64_t washes = 0;
    for (qsizetype row = 0; row < cars; ++row)
        washes += sample.store.find(sample.store.plateText(sample.plates.row(row)))->washes;
    // Rounded down, so possibly no car has exactly this count: washes of 1, 1, 1 and 7 give 2, and
    // the busiest car then stands in below.
    const std::uint64_t mean = washes / std::uint64_t(cars);
    std::uint32_t most = 0;
    for (qsizetype row = 0; row < cars; ++row) {
        const QStringView plate = sample.store.plateText(sample.plates.row(row));
        const std::uint32_t count = sample.store.find(plate)->washes;
        if (sample.averageCar.isEmpty() && count == mean)
            sample.averageCar = plate.toString();
        if (count > most) {
            most = count;
            sample.busiestCar = plate.toString();
        }
    }
    if (sample.averageCar.isEmpty())
        sample.averageCar = sample.busiestCar;
}

} // namespace

QString scratchPath(const QString &name)
{
    if (!folder().isValid())
        giveUp(QStringLiteral("no temporary folder: %1").arg(folder().errorString()));
    return folder().filePath(name);
}

QString sampleFile(std::uint32_t records, std::uint32_t seed)
{
    static std::map<std::pair<std::uint32_t, std::uint32_t>, QString> files;
    // Only a new pair of count and seed is written; later calls get the stored path.
    auto [it, made] = files.try_emplace({records, seed});
    if (made) {
        it->second = scratchPath(QStringLiteral("records-%1-%2.txt").arg(records).arg(seed));
        QFile file(it->second);
        if (!file.open(QIODevice::WriteOnly) || !writeSampleData(file, records, seed))
            giveUp(QStringLiteral("cannot write %1: %2").arg(it->second, file.errorString()));
    }
    return it->second;
}

const Sample &sample(std::uint32_t records)
{
    static std::map<std::uint32_t, std::unique_ptr<Sample>> samples;
    std::unique_ptr<Sample> &sample = samples[records];
    if (!sample) {
        sample = std::make_unique<Sample>();
        sample->file = sampleFile(records);
        if (UcitajPodatke(sample->store, sample->plates, sample->file).outcome != LoadResult::Outcome::Complete)
            giveUp(QStringLiteral("cannot load %1").arg(sample->file));
        pickCars(*sample);
    }
    return *sample;
}
