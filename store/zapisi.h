#pragma once

#include "store/modtipovi.h"
#include "store/textpool.h"

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CodePage;

// The record store: every card and wash of the register, in order of arrival.
// Slot 0 is reserved and always empty; records are only ever appended, never
// changed or removed. Beside the records it keeps an index per plate (first
// slot, washes in store order), so lookups and wash lists never scan the store.
class Zapisi
{
public:
    using Slot = std::uint32_t;
    using PlateId = TextPool::Id; // equal plates, equal ids; 0 is the empty plate

    Zapisi(); // slot 0 alone

    Slot upperBound() const { return m_size - 1; }
    Slot append(const Zapis &record);

    // The data file's load builds a record field by field, interning each
    // line as soon as it is read, then appends it whole. Fields it never set
    // stay empty.
    using Draft = std::array<TextPool::Id, FieldCount>;
    void setField(Draft &draft, Field field, QByteArrayView line, const CodePage &codePage);
    Slot append(const Draft &draft);

    Zapis at(Slot slot) const;
    QStringView view(Slot slot, Field field) const; // valid until the next append
    PlateId plateAt(Slot slot) const { return record(slot).fields[0]; }
    QStringView plateText(PlateId plate) const { return m_plates.view(plate); }

    // Answers of the plate index, exactly as a scan from slot 0 gives them.
    struct Lookup
    {
        Slot firstSlot;      // lowest slot with the plate; a card or a wash
        std::uint32_t washes; // records of the plate with a non-empty Datum
    };
    std::optional<Lookup> find(QStringView plate) const;
    std::vector<Slot> washSlots(QStringView plate) const; // in store order
    std::size_t plateCount() const { return m_plateInfo.size(); } // distinct plates, slot 0's empty one too

private:
    struct Stored
    {
        Draft fields;  // Tablica in m_plates, the others in m_texts
        Slot nextWash; // next wash of the same plate; 0 ends the chain
    };
    struct PlateInfo
    {
        Slot firstSlot;
        Slot firstWash;
        Slot lastWash;
        std::uint32_t washes;
    };

    // Fixed-size chunks: growth never copies records, so append stays O(1)
    // and a big store never needs twice its size in memory while it grows.
    static constexpr int ChunkBits = 16;
    static constexpr Slot ChunkSize = Slot(1) << ChunkBits;

    Stored &record(Slot slot) { return m_chunks[slot >> ChunkBits][slot & (ChunkSize - 1)]; }
    const Stored &record(Slot slot) const { return m_chunks[slot >> ChunkBits][slot & (ChunkSize - 1)]; }
    TextPool &poolOf(Field field) { return field == Field::Tablica ? m_plates : m_texts; }
    const TextPool &poolOf(Field field) const { return field == Field::Tablica ? m_plates : m_texts; }

    TextPool m_plates;
    TextPool m_texts;
    std::vector<std::unique_ptr<Stored[]>> m_chunks;
    Slot m_size = 0;
    std::vector<PlateInfo> m_plateInfo; // by PlateId
};
