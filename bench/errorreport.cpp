/*
 * Runs the chosen benchmarks through a reporter that hands the results on to the library's own
 * display and remembers whether any run had an error.
 */
#include "bench/errorreport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The display that the command line chose, noting every run that errs.
class ErrorNotingReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override { return m_shown->ReportContext(context); }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_failed = m_failed || run.error_occurred;
        m_shown->ReportRuns(runs);
    }

    void Finalize() override { m_shown->Finalize(); }

    bool failed() const { return m_failed; }

private:
    // Chosen from the parsed flags, so benchmark::Initialize must come first.
    std::unique_ptr<benchmark::BenchmarkReporter> m_shown{benchmark::CreateDefaultDisplayReporter()};
    bool m_failed = false;
};

} // namespace

bool runBenchmarksWithoutErrors()
{
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return !reporter.failed();
}
