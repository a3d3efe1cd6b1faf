#include "store/platelist.h"

void OsveziTablice(const Zapisi &store, PlateList &list)
{
    const Zapisi::Slot last = store.upperBound();
    for (Zapisi::Slot slot = list.m_seen + 1; slot <= last; ++slot) {
        const Zapisi::PlateId plate = store.plateAt(slot);
        if (plate == TextPool::Empty)
            continue;
        // A rebuild reads every row for each slot, so it leaves the last row
        // that existed before this slot selected.
        if (!list.m_rows.empty())
            list.m_selected = qsizetype(list.m_rows.size()) - 1;
        if (plate >= list.m_listed.size())
            list.m_listed.resize(store.plateCount());
        if (!list.m_listed[plate]) {
            list.m_listed[plate] = true;
            list.m_rows.push_back(plate);
        }
    }
    list.m_seen = last;
}
