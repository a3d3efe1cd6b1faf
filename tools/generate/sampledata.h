#pragma once

#include <cstdint>

class QIODevice;

// Writes a data file that looks like years at a busy counter: each car's card
// on its first visit, then its washes in time order, interleaved with the
// other cars' visits day by day. Most cars have a handful of washes; when the
// file is large enough, a few have thousands (the busiest 10 000). Plates,
// models, workers and services include the letters š, đ, č, ć and ž, and
// dates are short dates ("5.12.2026."). The same records and seed always give
// the same bytes. Returns false when a write fails.
bool writeSampleData(QIODevice &out, std::uint32_t records, std::uint32_t seed);
