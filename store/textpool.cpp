/*
 * Keeps one copy of each distinct text, decoded to UTF-16 and laid end to end in one array, and
 * names it by an id. Interning hashes the decoded units and probes a table of ids: a hit returns
 * the id already given, a miss appends the text and enters its id in the free slot where the probe
 * ended. As hashing and comparing both go through the decoder, file bytes and UTF-16 that spell
 * the same text get the same id.
 */
#include "store/textpool.h"

namespace {

// FNV-1a over UTF-16 code units with a final mix; texts are short, mostly
// under a dozen units, so a simple per-unit hash is the fastest here.
template<class Unit, class Decode>
std::uint32_t hashUnits(const Unit *units, std::size_t size, Decode decode)
{
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ decode(units[i])) * 16777619u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}

const auto same = [](char16_t c) { return c; };

} // namespace

TextPool::TextPool()
    : m_begin{0, 0}
    , m_hash{hashUnits<char16_t>(nullptr, 0, same)}
    , m_table(16, NoId)
{
    // The empty text is entered up front, so interning it finds this id and stores nothing.
    m_table[m_hash[0] & (m_table.size() - 1)] = Empty;
}

TextPool::Id TextPool::intern(QStringView text)
{
    return internUnits(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()), same);
}

TextPool::Id TextPool::intern(const unsigned char *bytes, std::size_t size, const char16_t *decodeTable)
{
    return internUnits(bytes, size, [decodeTable](unsigned char b) { return decodeTable[b]; });
}

std::optional<TextPool::Id> TextPool::find(QStringView text) const
{
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const auto size = std::size_t(text.size());
    std::size_t slot;
    return findUnits(units, size, same, hashUnits(units, size, same), &slot);
}

QStringView TextPool::view(Id id) const
{
    // Each text ends where the next begins, so the offsets hold one entry more than there are
    // texts.
    const std::size_t begin = m_begin[id];
    return QStringView(m_chars.data() + begin, qsizetype(m_begin[id + 1] - begin));
}

template<class Unit, class Decode>
std::optional<TextPool::Id> TextPool::findUnits(const Unit *units, std::size_t size, Decode decode,
                                                std::uint32_t hash, std::size_t *slot) const
{
    const std::size_t mask = m_table.size() - 1;
    // Masking needs a power-of-two table size: with 16 slots, hash 31 starts at slot 15 and goes
    // on at 0. The loop ends because free slots always remain.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Id id = m_table[i];
        if (id == NoId) {
            *slot = i;
            return std::nullopt;
        }
        // Equal sizes also keep the comparison below within the stored text.
        if (m_hash[id] != hash || m_begin[id + 1] - m_begin[id] != size)
            continue;
        const char16_t *stored = m_chars.data() + m_begin[id];
        std::size_t k = 0;
        while (k < size && stored[k] == decode(units[k]))
            ++k;
        if (k == size)
            return id;
    }
}

template<class Unit, class Decode>
TextPool::Id TextPool::internUnits(const Unit *units, std::size_t size, Decode decode)
{
    const std::uint32_t hash = hashUnits(units, size, decode);
    std::size_t slot;
    if (const auto found = findUnits(units, size, decode, hash, &slot))
        return *found;

    const Id id = Id(this->size());
    for (std::size_t k = 0; k < size; ++k)
        m_chars.push_back(decode(units[k]));
    m_begin.push_back(m_chars.size());
    m_hash.push_back(hash);
    // Must precede growing, which makes this slot number stale.
    m_table[slot] = id;
    // At most half the slots stay filled: with 16, the ninth text doubles the table.
    if (this->size() * 2 > m_table.size())
        grow();
    return id;
}

void TextPool::grow()
{
    std::vector<Id> table(m_table.size() * 2, NoId);
    const std::size_t mask = table.size() - 1;
    // The ids stand for distinct texts, so the kept hashes suffice and no text is compared.
    for (Id id = 0; id < size(); ++id) {
        std::size_t i = m_hash[id] & mask;
        while (table[i] != NoId)
            i = (i + 1) & mask;
        table[i] = id;
    }
    m_table.swap(table);
}
