// blistana-bench [--records=N,N,...] [Google Benchmark options]
// Runs every benchmark at each store size; 10 000, 100 000 and 1 000 000
// records unless --records says otherwise. The window runs offscreen unless
// QT_QPA_PLATFORM says otherwise.
#include "bench/benchmarks.h"
#include "bench/errorreport.h"
#include "ui/toolkit/look.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Takes --records=... out of the arguments; false when it is not a list of counts.
bool takeSizes(int &argc, char **argv, std::vector<std::uint32_t> *sizes)
{
    constexpr char Option[] = "--records=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], Option, sizeof Option - 1) != 0)
            continue;
        sizes->clear();
        for (const QByteArray &count : QByteArray(argv[i] + sizeof Option - 1).split(',')) {
            bool ok = false;
            sizes->push_back(count.toUInt(&ok));
            if (!ok)
                return false;
        }
        std::memmove(argv + i, argv + i + 1, sizeof(char *) * std::size_t(argc - i));
        --argc;
        --i;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<std::uint32_t> sizes{10'000, 100'000, 1'000'000};
    if (!takeSizes(argc, argv, &sizes)) {
        std::fputs("blistana-bench: --records wants record counts, as in --records=1000,20000\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    toolkit::useProgramLook();

    registerStoreBenchmarks(sizes);
    registerCopiesBenchmarks(sizes);
    registerWindowBenchmarks(sizes);
    registerReportBenchmarks(sizes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    const bool withoutErrors = runBenchmarksWithoutErrors();
    benchmark::Shutdown();
    return withoutErrors ? 0 : 1;
}
