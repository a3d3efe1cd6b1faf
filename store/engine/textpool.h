#pragma once

#include "store/engine/bulkmemory.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Holds each distinct text once and hands out small ids for it. Records keep
// ids instead of strings: texts never change once stored and most of them
// repeat (dates, workers, services, models), so a million records stay small.
// Equal texts always get the same id, so comparing ids compares texts exactly
// (code unit by code unit, case-sensitive, nothing trimmed).
class TextPool
{
public:
    using Id = std::uint32_t;
    static constexpr Id Empty = 0; // the empty text, present from the start

    TextPool();

    Id intern(QStringView text);
    // Interns many texts, their ids to `ids`, one for each: their places in
    // the table lie all over it, so each is asked for a few texts ahead.
    void intern(std::span<const QStringView> texts, Id *ids);
    // Interns the text that `bytes` decode to through a single-byte code page
    // table, without building the decoded string unless the text is new.
    Id intern(const unsigned char *bytes, std::size_t size, const char16_t *decodeTable);

    // A load into an empty pool can know that a text is new without looking
    // it up: it adds it here, and indexAdded() then indexes all such texts
    // at once, which is much faster than one at a time. In between, intern
    // and find must not be used.
    Id add(const unsigned char *bytes, std::size_t size, const char16_t *decodeTable);
    void indexAdded();
    // For a pool that will only be read from now on: its index goes, and
    // with it intern, add and find.
    void dropIndex();

    std::optional<Id> find(QStringView text) const;
    QStringView view(Id id) const; // valid until the next intern
    std::size_t size() const { return m_begin.size() - 1; }

private:
    // A slot of the table keeps the text's hash beside its id, so that a
    // search looks at other texts only when their hashes match.
    struct Slot
    {
        Id id;
        std::uint32_t hash;
    };

    template<class Unit, class Decode>
    Id internUnits(const Unit *units, std::size_t size, Decode decode);
    template<class Unit, class Decode>
    Id internUnits(const Unit *units, std::size_t size, Decode decode, std::uint32_t hash);
    template<class Unit, class Decode>
    std::optional<Id> findUnits(const Unit *units, std::size_t size, Decode decode, std::uint32_t hash,
                                std::size_t *slot) const;
    template<class Unit, class Decode>
    Id append(const Unit *units, std::size_t size, Decode decode);
    void grow();

    BulkVector<char16_t> m_chars;    // all texts, back to back
    // Text `id` is m_chars[m_begin[id], m_begin[id + 1]). Four bytes an
    // offset are room for 4 G characters, and keep a million texts' offsets
    // in 4 MB.
    using Offset = std::uint32_t;
    BulkVector<Offset> m_begin;
    BulkVector<Slot> m_table;        // open addressing; NoId marks a free slot
    Id m_indexed = 1;                // texts [0, m_indexed) are in m_table
    static constexpr Id NoId = ~Id(0);
};
