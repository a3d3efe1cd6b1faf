#pragma once

#include "store/zapisi.h"

#include <vector>

// The records a store holds, from slot 1 on: slot 0 is no record.
inline std::vector<Zapis> recordsOf(const Zapisi &store)
{
    std::vector<Zapis> records;
    for (Zapisi::Slot slot = 1; slot <= store.lastSlot(); ++slot)
        records.push_back(store.at(slot));
    return records;
}
