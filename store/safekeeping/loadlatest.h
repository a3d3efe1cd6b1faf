#pragma once

#include "store/moddeklaracije.h"

// Reads what a register on dataFile holds now: the data file (or a finished
// save not yet put in place) and then the records of a run in progress.
// Touches nothing.
// BeingWritten when a save was under way while it read: what the store got
// is not the whole, and a later read may well be. A data file from
// `splitFrom` bytes on is read in two parts at once, as RecordLoad reads it.
LoadResult loadLatest(Zapisi &store, PlateList &plates, const QString &dataFile,
                      qint64 splitFrom = RecordLoad::splitFromDefault());
