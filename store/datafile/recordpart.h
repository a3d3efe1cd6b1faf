#pragma once

#include "store/datafile/recordreader.h"
#include "store/engine/bulkmemory.h"
#include "store/zapisi.h"

#include <cstdint>
#include <span>
#include <vector>

class CodePage;

// The records of the data file's second part, read on a thread of their own
// while the first part goes into the store, into pools of their own; then
// appended to the store, which gives each text, plate and combination new
// to it the id, and in the order, that a load of the whole file would have.
class RecordPart
{
public:
    explicit RecordPart(const CodePage &codePage);

    // Reads the records of the device, which is at its start, from the first
    // that starts `from` bytes or more into it to the end. False when none
    // does, or a read failed: the part is then of no use.
    bool read(QIODevice &device, qint64 from, qsizetype blockSize);
    Zapisi::Slot size() const { return m_size; }
    bool endsInsideRecord() const { return m_endsInsideRecord; }
    // Appends the part's records to the store, after the plates that the
    // store's load added have joined its index.
    void appendTo(Zapisi &store);

private:
    // A record's ids in eight bytes, for as long as the part has fewer than
    // 65536 texts and combinations, as most have: a third less room than
    // Zapisi::RecordIds while both parts are read.
    struct NarrowIds
    {
        Zapisi::PlateId plate;
        std::uint16_t combo;
        std::uint16_t date;
    };
    template<class Ids>
    using Chunks = std::vector<ShortBulkVector<Ids>>;

    void keep(std::span<const Zapisi::RecordIds> ids);
    void widen();

    const CodePage &m_codePage;
    Zapisi m_pools; // its texts, plates and combinations; no records
    // The records' ids by the part's pools, in chunks that go as they are
    // appended: narrow ones until an id does not fit, then all wide.
    Chunks<NarrowIds> m_narrow;
    Chunks<Zapisi::RecordIds> m_wide;
    bool m_isWide = false;
    Zapisi::Slot m_size = 0;
    bool m_endsInsideRecord = false;
};
