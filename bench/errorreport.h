#pragma once

// Runs the benchmarks that the command line chose and shows them as Google
// Benchmark does. Returns false when any of them reported an error, which
// Google Benchmark only prints: the caller fails with it.
bool runBenchmarksWithoutErrors();
