/*
 * Keeps the characters of all texts back to back in one array and finds a text again through a
 * hash table of ids. Interning hashes the text, searches the table and appends only on a miss;
 * byte texts are decoded unit by unit along the way, so they meet the same entry as their decoded
 * form. A bulk load calls add for each text and then indexAdded, and until then m_indexed lags
 * behind size(). The table's length is a power of two and at least twice the number of indexed
 * texts, so a mask picks the slot and a probe always reaches a free one.
 */
#include "store/engine/textpool.h"

#include "store/engine/prefetch.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// FNV-1a over UTF-16 code units with a final mix; texts are short, mostly
// under a dozen units, so a simple per-unit hash is the fastest here.
template<class Unit, class Decode>
std::uint32_t hashUnits(const Unit *units, std::size_t size, Decode decode)
{
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ decode(units[i])) * 16777619u;
    // Multiplying carries only upwards, while the table's mask takes the low bits: the shifts
    // bring the high bits down to them.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}

const auto unitAsItIs = [](char16_t c) { return c; };

} // namespace

TextPool::TextPool()
    : m_begin{0, 0}
    , m_table(16, Slot{NoId, 0})
{
    // m_begin's two zeros already make text 0, the empty one; here it gets its slot, to agree with
    // m_indexed starting at 1.
    const std::uint32_t hash = hashUnits<char16_t>(nullptr, 0, unitAsItIs);
    m_table[hash & (m_table.size() - 1)] = Slot{Empty, hash};
}

TextPool::Id TextPool::intern(QStringView text)
{
    return internUnits(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()), unitAsItIs);
}

TextPool::Id TextPool::intern(const unsigned char *bytes, std::size_t size, const char16_t *decodeTable)
{
    return internUnits(bytes, size, [decodeTable](unsigned char b) { return decodeTable[b]; });
}

void TextPool::intern(std::span<const QStringView> texts, Id *ids)
{
    // Hashed in a pass of their own, since the prefetch needs the hash of a text 16 places on.
    ShortBulkVector<std::uint32_t> hashes;
    hashes.reserve(texts.size());
    for (const QStringView text : texts)
        hashes.push_back(hashUnits(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()), unitAsItIs));
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The table may grow meanwhile: a place asked for in the smaller one is only a hint gone to waste.
        if (i + Ahead < texts.size())
            prefetch(&m_table[hashes[i + Ahead] & (m_table.size() - 1)]);
        ids[i] = internUnits(reinterpret_cast<const char16_t *>(texts[i].utf16()), std::size_t(texts[i].size()), unitAsItIs,
                             hashes[i]);
    }
}

std::optional<TextPool::Id> TextPool::find(QStringView text) const
{
    Q_ASSERT(m_indexed == this->size());
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const auto size = std::size_t(text.size());
    std::size_t slot;
    return findUnits(units, size, unitAsItIs, hashUnits(units, size, unitAsItIs), &slot);
}

QStringView TextPool::view(Id id) const
{
    const std::size_t begin = m_begin[id];
    return QStringView(m_chars.data() + begin, qsizetype(m_begin[id + 1] - begin));
}

// On a miss, `slot` gets the free slot where the text belongs. Single entries are never removed,
// so the first free slot proves that the text is absent.
template<class Unit, class Decode>
std::optional<TextPool::Id> TextPool::findUnits(const Unit *units, std::size_t size, Decode decode,
                                                std::uint32_t hash, std::size_t *slot) const
{
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &s = m_table[i];
        if (s.id == NoId) {
            *slot = i;
            return std::nullopt;
        }
        if (s.hash != hash || m_begin[s.id + 1] - m_begin[s.id] != size)
            continue;
        const char16_t *stored = m_chars.data() + m_begin[s.id];
        std::size_t k = 0;
        while (k < size && stored[k] == decode(units[k]))
            ++k;
        if (k == size)
            return s.id;
    }
}

template<class Unit, class Decode>
TextPool::Id TextPool::internUnits(const Unit *units, std::size_t size, Decode decode)
{
    return internUnits(units, size, decode, hashUnits(units, size, decode));
}

template<class Unit, class Decode>
TextPool::Id TextPool::internUnits(const Unit *units, std::size_t size, Decode decode, std::uint32_t hash)
{
    Q_ASSERT(m_indexed == this->size());
    std::size_t slot = 0;
    if (const auto found = findUnits(units, size, decode, hash, &slot))
        return *found;
    // Appending comes first: if it throws, the table has no slot for a text that is not there.
    const Id id = append(units, size, decode);
    m_table[slot] = Slot{id, hash};
    m_indexed = id + 1;
    // With 16 slots, the ninth text (18 > 16) doubles the table to 32.
    if (this->size() * 2 > m_table.size())
        grow();
    return id;
}

template<class Unit, class Decode>
TextPool::Id TextPool::append(const Unit *units, std::size_t size, Decode decode)
{
    const Id id = Id(this->size());
    const std::size_t begin = m_chars.size();
    // Subtracting keeps the check itself from overflowing, and it comes before anything is
    // changed.
    if (size > std::numeric_limits<Offset>::max() - begin)
        throw std::length_error("text pool full");
    // Grown by half at a time: doubling would leave the pool up to half empty.
    if (m_chars.capacity() < begin + size)
        m_chars.reserve(std::max(begin + size, m_chars.capacity() + m_chars.capacity() / 2));
    m_chars.resize(begin + size);
    for (std::size_t k = 0; k < size; ++k)
        m_chars[begin + k] = decode(units[k]);
    // The end of this text is also the beginning of the next.
    m_begin.push_back(Offset(m_chars.size()));
    return id;
}

TextPool::Id TextPool::add(const unsigned char *bytes, std::size_t size, const char16_t *decodeTable)
{
    return append(bytes, size, [decodeTable](unsigned char b) { return decodeTable[b]; });
}

void TextPool::indexAdded()
{
    // Grown before any text is placed, so the mask below holds for the whole pass. A thousand
    // texts take 16 slots to 2048.
    while (size() * 2 > m_table.size())
        grow();
    ShortBulkVector<std::uint32_t> hashes;
    hashes.reserve(size() - m_indexed);
    for (Id id = m_indexed; id < size(); ++id) {
        const QStringView text = view(id);
        hashes.push_back(hashUnits(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()), unitAsItIs));
    }
    // The slots lie all over the table: each is asked for a few texts ahead.
    constexpr std::size_t Ahead = 16;
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        if (i + Ahead < hashes.size())
            prefetch(&m_table[hashes[i + Ahead] & mask]);
        std::size_t slot = hashes[i] & mask;
        // Looks only for a free slot and compares nothing: add's caller vouches that the texts are
        // new.
        while (m_table[slot].id != NoId)
            slot = (slot + 1) & mask;
        m_table[slot] = Slot{m_indexed + Id(i), hashes[i]};
    }
    m_indexed = Id(size());
}

void TextPool::grow()
{
    BulkVector<Slot> table(m_table.size() * 2, Slot{NoId, 0});
    const std::size_t mask = table.size() - 1;
    for (const Slot &s : m_table) {
        if (s.id == NoId)
            continue;
        // The kept hash saves reading the text again. Hash 21 moves from slot 5 of 16 to slot 21
        // of 32.
        std::size_t i = s.hash & mask;
        while (table[i].id != NoId)
            i = (i + 1) & mask;
        table[i] = s;
    }
    m_table.swap(table);
}

void TextPool::dropIndex()
{
    // Swapping with an empty vector frees the memory, which clear() would keep. With m_indexed at
    // 0, never equal to size(), the asserts in intern and find catch later use.
    BulkVector<Slot>().swap(m_table);
    m_indexed = 0;
}
