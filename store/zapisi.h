#pragma once

#include "store/engine/bulkmemory.h"
#include "store/engine/combopool.h"
#include "store/engine/textpool.h"
#include "store/modtipovi.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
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

    // The records: appended at the end, read by slot.

    Slot append(const Zapis &record); // returns the new slot
    Zapis at(Slot slot) const;
    QStringView view(Slot slot, Field field) const; // valid until the next append
    Slot lastSlot() const { return m_size - 1; } // 0 while the store holds no record

    // Answers of the plate index, exactly as a scan from slot 0 gives them.
    struct Lookup
    {
        Slot firstSlot;       // lowest slot with the plate; a card or a wash
        std::uint32_t washes; // records of the plate with a non-empty Datum
    };
    std::optional<Lookup> find(QStringView plate) const;
    std::vector<Slot> washSlots(QStringView plate) const; // in store order

    // Ids, for the load, the save and the plate list, which work on them
    // rather than on texts. Equal ids, equal texts.

    // What a record is made of.
    struct RecordIds
    {
        PlateId plate = TextPool::Empty;
        ComboPool::Id combo = ComboPool::Empty; // the CombinedFields
        TextPool::Id date = TextPool::Empty;
    };
    const RecordIds &idsAt(Slot slot) const { return record(slot).ids; }
    PlateId plateAt(Slot slot) const { return record(slot).ids.plate; }
    QStringView plateText(PlateId plate) const { return m_plates.view(plate); }
    const ComboPool::Combo &combo(ComboPool::Id combo) const { return m_combos.at(combo); }
    QStringView text(TextPool::Id text) const { return m_texts.view(text); } // of any field but Tablica
    std::uint32_t plateCount() const { return std::uint32_t(m_plates.size()); } // distinct plates, the empty one too
    // Plates are numbered in the order of their first slots: those of the
    // records are 0 to platesInRecords() - 1, 0 being the empty plate.
    std::uint32_t platesInRecords() const { return std::uint32_t(m_plateInfo.size()); }
    Slot firstSlot(PlateId plate) const { return m_plateInfo[plate].firstSlot; }
    std::uint32_t comboCount() const { return m_combos.size(); }
    std::uint32_t textCount() const { return std::uint32_t(m_texts.size()); } // of all fields but Tablica

    // The load interns the texts of a record straight from the file's bytes,
    // then appends the record made of their ids.
    TextPool::Id intern(Field field, QByteArrayView line, const CodePage &codePage);
    ComboPool::Id combine(const ComboPool::Combo &texts) { return m_combos.intern(texts); }
    // A text as a load that read part of the file into a store of its own
    // hands it over; plates only once the added ones are indexed.
    TextPool::Id intern(Field field, QStringView text) { return poolOf(field).intern(text); }
    void intern(Field field, std::span<const QStringView> texts, TextPool::Id *ids) { poolOf(field).intern(texts, ids); }
    // A plate known to be new to the store, left out of the plate index
    // until indexAddedPlates(), which must come before any other use of it.
    PlateId addPlate(QByteArrayView line, const CodePage &codePage);
    void indexAddedPlates() { m_plates.indexAdded(); }
    // For a reader that only reads the store from now on: the plate index
    // goes, and with it find(), washSlots(plate) and append(Zapis).
    void dropPlateIndex() { m_plates.dropIndex(); }
    Slot append(const RecordIds &ids);
    // Appends many at once, fetching their plates' entries ahead.
    void append(std::span<const RecordIds> records);

private:
    // 16 bytes a record, so that a million of them take 16 MB.
    struct Stored
    {
        RecordIds ids;
        Slot previousWash; // the plate's wash before this one; 0 ends the chain
    };
    struct PlateInfo
    {
        Slot firstSlot;
        Slot lastWash; // 0 while there is none
        std::uint32_t washes;
    };

    // Chunks of 2 MB: growth copies no records beyond the first chunk, so
    // append stays O(1) and a big store never needs twice its size in memory
    // while it grows.
    static constexpr int ChunkBits = 17;
    static constexpr Slot ChunkSize = Slot(1) << ChunkBits;
    static constexpr Slot FirstChunkStep = ChunkSize / 8;

    Stored &record(Slot slot) { return m_chunks[slot >> ChunkBits][slot & (ChunkSize - 1)]; }
    const Stored &record(Slot slot) const { return m_chunks[slot >> ChunkBits][slot & (ChunkSize - 1)]; }
    TextPool &poolOf(Field field) { return field == Field::Tablica ? m_plates : m_texts; }
    std::vector<Slot> washSlots(const PlateInfo &info) const; // by the chain

    // Walking a long wash chain means a cache miss a wash, across the whole
    // store; a car with this many washes keeps their slots in a list too.
    static constexpr std::uint32_t BusyCarWashes = 64;

    TextPool m_plates;
    TextPool m_texts;
    ComboPool m_combos;
    std::vector<BulkVector<Stored>> m_chunks; // each reserved to ChunkSize
    Slot m_size = 0;
    BulkVector<PlateInfo> m_plateInfo; // by PlateId
    std::unordered_map<PlateId, std::vector<Slot>> m_busyCarWashes; // in store order
};
