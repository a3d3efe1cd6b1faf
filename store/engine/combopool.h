#pragma once

#include "store/engine/textpool.h"
#include "store/modtipovi.h"

#include <array>
#include <cstdint>
#include <vector>

// Holds each distinct combination of a record's combined fields (Grupa,
// Model, Radnik and Usluga) once and hands out small ids for it. They repeat
// together far more often than plates and dates do: a car keeps its group and
// model, and a counter has a handful of workers and services. So a record
// keeps one id for all of them.
class ComboPool
{
public:
    using Id = std::uint32_t;
    using Combo = std::array<TextPool::Id, CombinedFieldCount>; // by combinedIndex()
    static constexpr Id Empty = 0; // all of them empty, present from the start

    ComboPool();

    Id intern(const Combo &combo);
    const Combo &at(Id id) const { return m_combos[id]; }
    Id size() const { return Id(m_combos.size()); }

private:
    void grow();

    std::vector<Combo> m_combos; // by id
    std::vector<Id> m_table;     // open addressing; NoId marks a free slot
    int m_shift;                 // 64 less the bits of an index into m_table
    static constexpr Id NoId = ~Id(0);
};
