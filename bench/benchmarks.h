#pragma once

#include <cstdint>
#include <vector>

// Each registers its benchmarks once for every store size, by record count.
void registerStoreBenchmarks(const std::vector<std::uint32_t> &sizes);
void registerCopiesBenchmarks(const std::vector<std::uint32_t> &sizes);
void registerWindowBenchmarks(const std::vector<std::uint32_t> &sizes);
void registerReportBenchmarks(const std::vector<std::uint32_t> &sizes);
