// The store's side of the register's work: the load at start, the save at
// quit, and what the clicks ask of it. The clicks' own window work is not
// here; see window_bench.cpp.
#include "bench/benchmarks.h"
#include "bench/benchdata.h"

#include "store/safekeeping/journal.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

namespace {

std::uint32_t recordsOf(const benchmark::State &state)
{
    return std::uint32_t(state.range(0));
}

// As the start does it; with a `splitFrom`, the file is read in two parts
// from that size on.
void loadFile(benchmark::State &state, const QString &file, qint64 splitFrom = RecordLoad::splitFromDefault())
{
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Zapisi>();
        auto plates = std::make_unique<PlateList>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RecordLoad(*store, splitFrom).read(file).records);
        OsveziTablice(*store, *plates);
        state.PauseTiming();
        store.reset();
        plates.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(file).size());
}

void load(benchmark::State &state)
{
    loadFile(state, sampleFile(recordsOf(state)));
}

// The load on one processor, as before the split: what the split saves.
void loadInOneGo(benchmark::State &state)
{
    loadFile(state, sampleFile(recordsOf(state)), std::numeric_limits<qint64>::max());
}

// The records of LoadWithJournal, its journal's at the end of the data file:
// what the start with a journal is to be measured against.
void loadJournalsRecordsFromTheFile(benchmark::State &state)
{
    QByteArray bytes;
    for (const std::uint32_t records : {recordsOf(state), std::uint32_t(10'000)}) {
        QFile part(sampleFile(records));
        if (!part.open(QIODevice::ReadOnly))
            qFatal("the sample data file could not be read");
        bytes += part.readAll();
    }
    const QString file = scratchPath(QStringLiteral("with-run.txt"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("the data file could not be made");
    out.close();
    loadFile(state, file);
}

// The start with the journal of a run cut short, as the register makes it:
// the data file, then a journal of 10 000 records, as many as a Load/10000
// reads from a data file, that was read and checked meanwhile.
void loadWithJournal(benchmark::State &state)
{
    const QString file = sampleFile(recordsOf(state));
    const QString journal = scratchPath(QStringLiteral("run.journal"));
    {
        const Zapisi &run = sample(10'000).store;
        QByteArray bytes = JournalMagic;
        for (Zapisi::Slot slot = 1; slot <= run.lastSlot(); ++slot)
            bytes += journalEntry(run.at(slot));
        QFile out(journal);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("the journal could not be made");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Zapisi>();
        auto plates = std::make_unique<PlateList>();
        state.ResumeTiming();
        {
            std::future<CheckedJournal> checked = checkJournalAhead(journal);
            RecordLoad load(*store);
            if (load.read(file).outcome != LoadResult::Outcome::Complete)
                state.SkipWithError("the sample data file was not read");
            benchmark::DoNotOptimize(loadCheckedJournal(load, checked.get()).records);
        }
        OsveziTablice(*store, *plates);
        state.PauseTiming();
        store.reset();
        plates.reset();
        state.ResumeTiming();
    }
}

// As the quit does it: a new file beside the old one, renamed over it.
void save(benchmark::State &state)
{
    const Sample &data = sample(recordsOf(state));
    const QString file = scratchPath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        if (!SnimiPodatke(data.store, file).ok())
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(file).size());
}

// "Potvrdi": is the plate known, and how many washes has it had.
void lookUpPlate(benchmark::State &state)
{
    const Sample &data = sample(recordsOf(state));
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.store.find(data.spreadCars[next])->washes);
        next = (next + 1) % data.spreadCars.size();
    }
}

// "Prikaz pranja": the car's washes with the date, worker and service of each.
void fillWashList(benchmark::State &state, const QString &car)
{
    const Zapisi &store = sample(recordsOf(state)).store;
    std::size_t washes = 0;
    for (auto _ : state) {
        const std::vector<Zapisi::Slot> found = store.washSlots(car);
        std::size_t seen = 0;
        for (const Zapisi::Slot slot : found) {
            for (const WashListColumn &column : WashListColumns) {
                const QStringView text = store.view(slot, column.field);
                seen += std::size_t(text.size()) + (text.isEmpty() ? 0u : text.front().unicode());
            }
        }
        benchmark::DoNotOptimize(seen);
        washes = found.size();
    }
    state.counters["washes"] = double(washes);
}

void fillAverageCar(benchmark::State &state)
{
    fillWashList(state, sample(recordsOf(state)).averageCar);
}

void fillBusiestCar(benchmark::State &state)
{
    fillWashList(state, sample(recordsOf(state)).busiestCar);
}

// "Snimi": a new wash of a known car, then the plate list brought up to date.
void appendWash(benchmark::State &state)
{
    // A store of its own, as the appends change it.
    const Sample &data = sample(recordsOf(state));
    Zapisi store;
    PlateList plates;
    if (UcitajPodatke(store, plates, data.file).outcome != LoadResult::Outcome::Complete) {
        state.SkipWithError("the sample data file was not read");
        return;
    }
    const Zapis card = store.at(store.find(data.averageCar)->firstSlot);
    const Zapis wash{card.Tablica, card.Grupa,
                     card.Model,   QStringLiteral("Pera"),
                     QStringLiteral("Komplet"), QDate::currentDate().toString(QStringLiteral("d.M.yyyy."))};
    for (auto _ : state) {
        store.append(wash);
        OsveziTablice(store, plates);
    }
}

} // namespace

void registerStoreBenchmarks(const std::vector<std::uint32_t> &sizes)
{
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("Load", load)->Arg(records)->Unit(benchmark::kMillisecond);
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("LoadInOneGo", loadInOneGo)->Arg(records)->Unit(benchmark::kMillisecond);
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("LoadWithJournal", loadWithJournal)->Arg(records)->Unit(benchmark::kMillisecond);
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("LoadJournalsRecordsFromTheFile", loadJournalsRecordsFromTheFile)
            ->Arg(records)
            ->Unit(benchmark::kMillisecond);
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("Save", save)->Arg(records)->Unit(benchmark::kMillisecond);
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("LookUpPlate", lookUpPlate)->Arg(records)->Unit(benchmark::kMicrosecond);
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("FillAverageCar", fillAverageCar)->Arg(records)->Unit(benchmark::kMicrosecond);
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("FillBusiestCar", fillBusiestCar)->Arg(records)->Unit(benchmark::kMicrosecond);
    // A fixed count, so that the store grows by the same few records at
    // every size.
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("AppendWash", appendWash)->Arg(records)->Iterations(1000)->Unit(benchmark::kMicrosecond);
}
