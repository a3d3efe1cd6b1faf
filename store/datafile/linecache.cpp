#include "store/datafile/linecache.h"

#include <limits>
#include <stdexcept>

LineCache::LineCache()
    : m_table(64, Entry{0, Free, 0})
    , m_shift(64 - 6)
{
}

void LineCache::remember(const Key &key, QByteArrayView bytes, Id id)
{
    // A run too long for the size field is simply not remembered.
    if (std::size_t(bytes.size()) >= Free)
        return;
    Entry entry{headOf(key), key.size, id};
    if (key.size > Inline) {
        const std::size_t ref = m_long.size() / LongAlign;
        // Past what `ref` can count a run could not be found again, and a
        // load that takes a plate it does not find for a new one would
        // give one plate two ids: better to stop.
        if (ref > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many long lines to remember");
        entry.ref = std::uint32_t(ref);
        const std::size_t room = LongAlign + (bytes.size() + LongAlign - 1) / LongAlign * LongAlign;
        m_long.resize(m_long.size() + room);
        char *run = m_long.data() + ref * LongAlign;
        std::memcpy(run, &id, sizeof id);
        std::memcpy(run + LongAlign, bytes.data(), std::size_t(bytes.size()));
    }
    const std::size_t mask = m_table.size() - 1;
    std::size_t at = indexOf(entry.head, entry.size);
    while (m_table[at].size != Free)
        at = (at + 1) & mask;
    m_table[at] = entry;
    if (++m_used * 4 > m_table.size() * 3)
        grow();
}

void LineCache::grow()
{
    ShortBulkVector<Entry> table(m_table.size() * 2, Entry{0, Free, 0});
    const std::size_t mask = table.size() - 1;
    --m_shift;
    for (const Entry &e : m_table) {
        if (e.size == Free)
            continue;
        std::size_t i = indexOf(e.head, e.size);
        while (table[i].size != Free)
            i = (i + 1) & mask;
        table[i] = e;
    }
    m_table.swap(table);
}
