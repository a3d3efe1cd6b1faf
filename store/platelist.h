#pragma once

#include "store/zapisi.h"

#include <vector>

// The rows of the plate index list as OsveziTablice leaves them: every
// non-empty plate of slots 1 to N once, in the order of its first slot, and
// the row that the rebuild selected last.
class PlateList
{
public:
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }
    Zapisi::PlateId row(qsizetype index) const { return m_rows[std::size_t(index)]; }
    qsizetype selectedRow() const { return m_selected; } // -1 when none

private:
    friend void OsveziTablice(const Zapisi &store, PlateList &list);

    BulkVector<Zapisi::PlateId> m_rows;
    std::vector<bool> m_listed; // by plate id
    Zapisi::Slot m_seen = 0;    // last slot that the rows account for
    qsizetype m_selected = -1;
};

// Brings the list up to date with the store. The store only grows, so only
// the slots added since the last call are read; rows and selection come out
// as a rebuild from scratch, row by row, would leave them.
void OsveziTablice(const Zapisi &store, PlateList &list);
