// The main window. Start-up for now; the click handlers' benchmarks, with the
// window's own part of each click, belong here beside it.
#include "bench/benchmarks.h"
#include "bench/sampledata.h"

#include "ui/main/frmblistana.h"
#include "ui/toolkit/messages.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Nothing is saved in a benchmark, so nothing is ever asked.
class NoMessages : public toolkit::Messages
{
public:
    SaveFailedChoice saveFailed(const QString &) override { return SaveFailedChoice::QuitWithoutSaving; }
};

// From nothing to the shown window with the store loaded, as the program
// starts.
void startUp(benchmark::State &state)
{
    const QString file = sampleFile(std::uint32_t(state.range(0)));
    NoMessages messages;
    for (auto _ : state) {
        auto window = std::make_unique<frmBlistana>(frmBlistana::Services{file, &messages, [] {}});
        window->load();
        window->showCentred();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("the window was not shown");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

} // namespace

void registerWindowBenchmarks(const std::vector<std::uint32_t> &sizes)
{
    for (const std::uint32_t records : sizes)
        benchmark::RegisterBenchmark("StartUp", startUp)->Arg(records)->Unit(benchmark::kMillisecond);
}
