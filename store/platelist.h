#pragma once

#include "store/zapisi.h"

// The rows of the plate index list as OsveziTablice leaves them: every
// non-empty plate of slots 1 to N once, in the order of its first slot, and
// the row that the rebuild selected last.
class PlateList
{
public:
    qsizetype rowCount() const { return m_rowCount; }
    // The store numbers plates in the order of their first slots, and the
    // empty plate, 0, has no row: so row i is plate i + 1.
    Zapisi::PlateId row(qsizetype index) const { return Zapisi::PlateId(index + 1); }
    qsizetype selectedRow() const { return m_selected; } // -1 when none

private:
    friend void OsveziTablice(const Zapisi &store, PlateList &list);

    qsizetype m_rowCount = 0;
    Zapisi::Slot m_seen = 0; // last slot that the rows account for
    qsizetype m_selected = -1;
};

// Brings the list up to date with the store. The store only grows, so only
// what was added since the last call is read; rows and selection come out
// as a rebuild from scratch, row by row, would leave them.
void OsveziTablice(const Zapisi &store, PlateList &list);
