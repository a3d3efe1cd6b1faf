#include "store/zapisi.h"

#include "store/datafile/codepage.h"
#include "store/engine/prefetch.h"

Zapisi::Zapisi()
{
    append(RecordIds{});
}

Zapisi::Slot Zapisi::append(const Zapis &record)
{
    ComboPool::Combo combined;
    for (const Field field : CombinedFields)
        combined[combinedIndex(field)] = m_texts.intern(fieldOf(record, field));
    return append(RecordIds{.plate = m_plates.intern(record.Tablica),
                            .combo = combine(combined),
                            .date = m_texts.intern(record.Datum)});
}

TextPool::Id Zapisi::intern(Field field, QByteArrayView line, const CodePage &codePage)
{
    return poolOf(field).intern(reinterpret_cast<const unsigned char *>(line.data()), std::size_t(line.size()),
                                codePage.decodeTable());
}

Zapisi::PlateId Zapisi::addPlate(QByteArrayView line, const CodePage &codePage)
{
    return m_plates.add(reinterpret_cast<const unsigned char *>(line.data()), std::size_t(line.size()),
                        codePage.decodeTable());
}

Zapisi::Slot Zapisi::append(const RecordIds &ids)
{
    const Slot slot = m_size;
    if ((slot & (ChunkSize - 1)) == 0) {
        m_chunks.emplace_back();
        // The first chunk grows as it fills, so that a small store stays
        // small; the others take their whole size at once.
        if (slot > 0)
            m_chunks.back().reserve(ChunkSize);
    } else if (slot == FirstChunkStep) {
        // From an eighth of its size the first chunk takes the whole:
        // growing on by doubling would hold two sizes at once, and copy.
        m_chunks.back().reserve(ChunkSize);
    }

    // Plate ids are handed out in order, so a new plate is always the next one.
    Q_ASSERT(ids.plate <= m_plateInfo.size());
    if (ids.plate == m_plateInfo.size())
        m_plateInfo.push_back(PlateInfo{slot, 0, 0});
    // The chain runs from the newest wash back, so that an append writes
    // nothing but the new record and the plate's entry.
    Slot previousWash = 0;
    if (ids.date != TextPool::Empty) {
        PlateInfo &info = m_plateInfo[ids.plate];
        if (info.washes == BusyCarWashes)
            m_busyCarWashes.emplace(ids.plate, washSlots(info));
        if (info.washes >= BusyCarWashes)
            m_busyCarWashes[ids.plate].push_back(slot);
        previousWash = info.lastWash;
        info.lastWash = slot;
        ++info.washes;
    }
    m_chunks.back().push_back(Stored{ids, previousWash});
    ++m_size;
    return slot;
}

void Zapisi::append(std::span<const RecordIds> records)
{
    for (const RecordIds &ids : records) {
        if (ids.plate < m_plateInfo.size())
            prefetch(&m_plateInfo[ids.plate]);
    }
    for (const RecordIds &ids : records)
        append(ids);
}

Zapis Zapisi::at(Slot slot) const
{
    Zapis record;
    for (const Field field : Fields)
        fieldOf(record, field) = view(slot, field).toString();
    return record;
}

QStringView Zapisi::view(Slot slot, Field field) const
{
    const RecordIds &ids = record(slot).ids;
    switch (field) {
    case Field::Tablica:
        return m_plates.view(ids.plate);
    case Field::Datum:
        return m_texts.view(ids.date);
    default:
        return m_texts.view(m_combos.at(ids.combo)[combinedIndex(field)]);
    }
}

std::optional<Zapisi::Lookup> Zapisi::find(QStringView plate) const
{
    const auto id = m_plates.find(plate);
    if (!id)
        return std::nullopt;
    const PlateInfo &info = m_plateInfo[*id];
    return Lookup{info.firstSlot, info.washes};
}

std::vector<Zapisi::Slot> Zapisi::washSlots(QStringView plate) const
{
    const auto id = m_plates.find(plate);
    if (!id)
        return {};
    const PlateInfo &info = m_plateInfo[*id];
    if (info.washes > BusyCarWashes)
        return m_busyCarWashes.at(*id);
    return washSlots(info);
}

std::vector<Zapisi::Slot> Zapisi::washSlots(const PlateInfo &info) const
{
    std::vector<Slot> found(info.washes);
    Slot s = info.lastWash;
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        *it = s;
        s = record(s).previousWash;
    }
    return found;
}
