/*
 * Runs two tiny benchmarks, one of which reports an error, in chosen combinations and checks the
 * runner's verdict. One failing benchmark must turn the verdict false, even when another in the
 * same run works.
 */
#include "bench/errorreport.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

void works(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}

void fails(benchmark::State &state)
{
    for (auto _ : state) {
        state.SkipWithError("the sample file was not written");
        // SkipWithError does not leave the loop by itself.
        break;
    }
}

BENCHMARK(works)->Iterations(1);
BENCHMARK(fails)->Iterations(1);

struct RunCase
{
    const char *name;
    const char *filter;
    bool withoutErrors;
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

class Run : public testing::TestWithParam<RunCase>
{
};

} // namespace

TEST_P(Run, FailsWhenABenchmarkReportsAnError)
{
    // The filter is a process-wide regular expression, so each case sets its own before the run;
    // "works|fails" selects both benchmarks.
    benchmark::SetBenchmarkFilter(GetParam().filter);
    EXPECT_EQ(runBenchmarksWithoutErrors(), GetParam().withoutErrors);
}

INSTANTIATE_TEST_SUITE_P(Cases, Run,
                         testing::Values(RunCase{"all_work", "works", true}, RunCase{"one_fails", "fails", false},
                                         RunCase{"one_of_two_fails", "works|fails", false}),
                         [](const auto &info) { return std::string(info.param.name); });
