// What the dated copies add to "Izlaz": the register's save, and beside it
// the copies that follow it, here and in a second folder, each written,
// flushed, renamed and read back. Both places are on the scratch disk.
#include "bench/benchmarks.h"
#include "bench/benchdata.h"

#include "store/copies/datedcopies.h"
#include "store/safekeeping/registerfiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

QString dataFile()
{
    return scratchPath(QStringLiteral("izlaz/blistana.txt"));
}

// The save at "Izlaz", as the register makes it on its own files.
void izlazSave(benchmark::State &state)
{
    const Sample &data = sample(std::uint32_t(state.range(0)));
    QDir().mkpath(QFileInfo(dataFile()).absolutePath());
    RegisterFiles files(dataFile(), scratchPath(QStringLiteral("izlaz/recovery")));
    if (files.open().outcome != RegisterFiles::Opened::Outcome::Ready) {
        state.SkipWithError("the register's files could not be opened");
        return;
    }
    Zapisi loaded;
    PlateList plates;
    [[maybe_unused]] const RegisterFiles::Loaded none = files.load(loaded, plates);
    for (auto _ : state) {
        if (!files.save(data.store).ok())
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(dataFile()).size());
}

// The copies that follow it, from the store, a day apart each round, so
// that retention has copies to weigh and remove: here alone, where no second
// folder is set, and in both places.
void izlazCopies(benchmark::State &state, bool secondFolder)
{
    const Sample &data = sample(std::uint32_t(state.range(0)));
    const QString second = scratchPath(QStringLiteral("izlaz/second"));
    QDir().mkpath(second);
    const CopyPlaces places = copyPlaces(dataFile(), secondFolder ? second : QString(),
                                         scratchPath(QStringLiteral("izlaz/recovery")), QStringLiteral("kasa-1"));
    QDate today(2027, 1, 3);
    for (auto _ : state) {
        const CopiesKept kept = keepDatedCopies(data.store, dataFile(), places, today);
        if (!kept.hereFailure.isEmpty() || !kept.secondFailure.isEmpty())
            state.SkipWithError("a copy failed");
        today = today.addDays(1);
    }
}

} // namespace

void registerCopiesBenchmarks(const std::vector<std::uint32_t> &sizes)
{
    for (const std::uint32_t records : sizes) {
        benchmark::RegisterBenchmark("Izlaz/Save", izlazSave)->Arg(records)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Izlaz/Copies/Here", izlazCopies, false)
            ->Arg(records)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Izlaz/Copies/HereAndSecondFolder", izlazCopies, true)
            ->Arg(records)
            ->Unit(benchmark::kMillisecond);
    }
}
