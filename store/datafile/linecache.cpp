#include "store/datafile/linecache.h"

LineCache::LineCache()
    : m_table(64, Entry{0, 0, Free, 0})
    , m_shift(64 - 6)
{
}

void LineCache::remember(const Key &key, QByteArrayView bytes, Id id)
{
    // A run too long for the size field is simply not remembered.
    if (std::size_t(bytes.size()) >= Free)
        return;
    Entry entry{key.head, key.rest, key.size, id};
    if (key.size > 16) {
        entry.rest = m_long.size();
        m_long.insert(m_long.end(), bytes.begin(), bytes.end());
    }
    const std::size_t mask = m_table.size() - 1;
    std::size_t at = indexOf(key);
    while (m_table[at].size != Free)
        at = (at + 1) & mask;
    m_table[at] = entry;
    if (++m_used * 4 > m_table.size() * 3)
        grow();
}

void LineCache::grow()
{
    BulkVector<Entry> table(m_table.size() * 2, Entry{0, 0, Free, 0});
    const std::size_t mask = table.size() - 1;
    --m_shift;
    for (const Entry &e : m_table) {
        if (e.size == Free)
            continue;
        const Key key = e.size > 16 ? Key{e.head, hashOfLong(m_long.data() + e.rest, e.size), e.size}
                                    : Key{e.head, e.rest, e.size};
        std::size_t i = indexOf(key);
        while (table[i].size != Free)
            i = (i + 1) & mask;
        table[i] = e;
    }
    m_table.swap(table);
}
