#pragma once

#include "store/engine/bulkmemory.h"
#include "store/engine/prefetch.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// Remembers the id that each distinct run of bytes of the data file was
// given during a load. Most lines repeat, so a load that recognises them by
// their bytes decodes and hashes each distinct text once.
class LineCache
{
public:
    using Id = std::uint32_t;

    LineCache();

    // Up to 16 bytes are all in `head` and `rest`, together with their
    // size; longer runs have their first eight bytes in `head` and a hash of
    // all of them in `rest`.
    struct Key
    {
        std::uint64_t head;
        std::uint64_t rest;
        std::uint32_t size;
    };
    static Key keyOf(QByteArrayView bytes)
    {
        const char *p = bytes.data();
        const std::size_t size = std::size_t(bytes.size());
        // Two overlapping loads hold every byte of a run of 4 to 16 bytes,
        // and three bytes every byte of a shorter one; with the size, that
        // tells the run apart from every other.
        if (size > 16)
            return {load64(p), hashOfLong(p, size), std::uint32_t(size)};
        if (size > 8)
            return {load64(p), load64(p + size - 8), std::uint32_t(size)};
        if (size >= 4)
            return {load32(p) | std::uint64_t(load32(p + size - 4)) << 32, 0, std::uint32_t(size)};
        if (size > 0)
            return {std::uint64_t(std::uint8_t(p[0])) | std::uint64_t(std::uint8_t(p[size / 2])) << 8
                        | std::uint64_t(std::uint8_t(p[size - 1])) << 16,
                    0, std::uint32_t(size)};
        return {0, 0, 0};
    }

    // The id that equal bytes got before, if they came. `key` is keyOf(bytes).
    // Always inlined: returned from a call, the optional passes through the
    // stack in two stores that one wider load then waits for.
    [[gnu::always_inline]] std::optional<Id> find(const Key &key, QByteArrayView bytes)
    {
        // Files are kept in time order, so a line is often the same as the
        // one before it in its field (the date, above all).
        if (key.size <= 16 && key.head == m_last.key.head && key.rest == m_last.key.rest && key.size == m_last.key.size)
            return m_last.id;
        const std::uint64_t head = headOf(key);
        const std::size_t mask = m_table.size() - 1;
        for (std::size_t i = indexOf(head, key.size); m_table[i].size != Free; i = (i + 1) & mask) {
            const Entry &e = m_table[i];
            if (e.head != head || e.size != key.size)
                continue;
            if (key.size <= Inline) {
                m_last = {key, e.ref};
                return e.ref;
            }
            const char *run = m_long.data() + std::size_t(e.ref) * LongAlign;
            if (sameBytes(run + LongAlign, bytes.data(), key.size)) {
                m_last = {key, load32(run)};
                return m_last.id;
            }
        }
        return std::nullopt;
    }

    // The id that equal bytes got before; else the one that `newId()` gives,
    // which is then remembered for them.
    template<class NewId>
    Id idOf(const Key &key, QByteArrayView bytes, NewId newId)
    {
        if (const auto id = find(key, bytes))
            return *id;
        const Id id = newId();
        remember(key, bytes, id);
        return id;
    }
    template<class NewId>
    Id idOf(QByteArrayView bytes, NewId newId)
    {
        return idOf(keyOf(bytes), bytes, newId);
    }

    // Asks for the memory where idOf will look for the key, so that other
    // work can be done while it comes. Inlined, like ::prefetch.
    [[gnu::always_inline]] void prefetch(const Key &key) const
    {
        ::prefetch(&m_table[indexOf(headOf(key), key.size)]);
    }

private:
    // A run of up to Inline bytes is all in `head`, and `ref` is its id.
    // A longer one has a hash of its bytes in `head`, and is kept in m_long
    // from `ref` times LongAlign bytes on: its id, then from LongAlign bytes
    // further its bytes. 16 bytes an entry keep the tables small.
    static constexpr std::uint32_t Inline = 8;
    static constexpr std::size_t LongAlign = 8;
    struct Entry
    {
        std::uint64_t head;
        std::uint32_t size; // Free marks an unused entry
        std::uint32_t ref;
    };
    static constexpr std::uint32_t Free = ~std::uint32_t(0);
    static constexpr std::uint64_t Multiplier = 0x9e3779b97f4a7c15u;

    static std::uint64_t headOf(const Key &key)
    {
        return key.size <= Inline ? key.head : ((key.head * Multiplier) ^ key.rest) * Multiplier;
    }

    static std::uint64_t load64(const char *p)
    {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    static std::uint32_t load32(const char *p)
    {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    // Both at least 8 bytes long: eight at a time, the last word overlapping
    // the one before it.
    static std::uint64_t hashOfLong(const char *p, std::size_t size)
    {
        std::uint64_t h = size * Multiplier;
        for (std::size_t i = 0; i < size; i += 8)
            h = (h ^ (h >> 29) ^ load64(p + (i + 8 <= size ? i : size - 8))) * Multiplier;
        return h;
    }
    static bool sameBytes(const char *a, const char *b, std::size_t size)
    {
        for (std::size_t i = 0; i < size; i += 8) {
            const std::size_t at = i + 8 <= size ? i : size - 8;
            if (load64(a + at) != load64(b + at))
                return false;
        }
        return true;
    }
    // The top bits of a product depend on every bit of what was multiplied,
    // so they, and not the low ones, pick the entry.
    std::size_t indexOf(std::uint64_t head, std::uint32_t size) const
    {
        return std::size_t(((head ^ size) * Multiplier) >> m_shift);
    }

    void remember(const Key &key, QByteArrayView bytes, Id id);
    void grow();

    ShortBulkVector<Entry> m_table; // open addressing, a power of two long
    int m_shift;                    // 64 less the bits of an index into m_table
    std::size_t m_used = 0;         // entries taken
    ShortBulkVector<char> m_long;   // the runs longer than Inline bytes, with their ids
    struct
    {
        Key key;
        Id id;
    } m_last{{0, 0, Free}, 0}; // the last one found; looked at for runs of up to 16 bytes
};
