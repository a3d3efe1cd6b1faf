#include "store/platelist.h"

void OsveziTablice(const Zapisi &store, PlateList &list)
{
    const Zapisi::Slot last = store.lastSlot();
    list.m_rowCount = qsizetype(store.platesInRecords()) - 1;
    // A rebuild reads every row for each slot, so it leaves selected the
    // last row that existed before the last slot with a plate.
    Zapisi::Slot slot = last;
    while (slot > list.m_seen && store.plateAt(slot) == TextPool::Empty)
        --slot;
    if (slot > list.m_seen) {
        const bool firstOfItsPlate = store.firstSlot(store.plateAt(slot)) == slot;
        const qsizetype rowsBefore = list.m_rowCount - (firstOfItsPlate ? 1 : 0);
        if (rowsBefore > 0)
            list.m_selected = rowsBefore - 1;
    }
    list.m_seen = last;
}
