#include "store/zapisi.h"

#include "store/codepage.h"

Zapisi::Zapisi()
{
    append(Draft{});
}

Zapisi::Slot Zapisi::append(const Zapis &r)
{
    const QString *texts[FieldCount] = {&r.Tablica, &r.Grupa, &r.Model, &r.Radnik, &r.Usluga, &r.Datum};
    Draft draft{};
    for (int f = 0; f < FieldCount; ++f)
        draft[f] = poolOf(Field(f)).intern(*texts[f]);
    return append(draft);
}

void Zapisi::setField(Draft &draft, Field field, QByteArrayView line, const CodePage &codePage)
{
    draft[int(field)] = poolOf(field).intern(reinterpret_cast<const unsigned char *>(line.data()),
                                             std::size_t(line.size()), codePage.decodeTable());
}

Zapisi::Slot Zapisi::append(const Draft &draft)
{
    const Slot slot = m_size;
    if ((slot & (ChunkSize - 1)) == 0)
        m_chunks.push_back(std::make_unique<Stored[]>(ChunkSize));
    record(slot) = Stored{draft, 0};
    ++m_size;

    const PlateId plate = draft[int(Field::Tablica)];
    // Plate ids are handed out in order, so a new plate is always the next one.
    if (plate == m_plateInfo.size())
        m_plateInfo.push_back(PlateInfo{slot, 0, 0, 0});
    if (draft[int(Field::Datum)] != TextPool::Empty) {
        PlateInfo &info = m_plateInfo[plate];
        if (info.washes == 0)
            info.firstWash = slot;
        else
            record(info.lastWash).nextWash = slot;
        info.lastWash = slot;
        ++info.washes;
    }
    return slot;
}

Zapis Zapisi::at(Slot slot) const
{
    return Zapis{view(slot, Field::Tablica).toString(), view(slot, Field::Grupa).toString(),
                 view(slot, Field::Model).toString(),   view(slot, Field::Radnik).toString(),
                 view(slot, Field::Usluga).toString(),  view(slot, Field::Datum).toString()};
}

QStringView Zapisi::view(Slot slot, Field field) const
{
    return poolOf(field).view(record(slot).fields[int(field)]);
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
    std::vector<Slot> found;
    const auto id = m_plates.find(plate);
    if (!id)
        return found;
    const PlateInfo &info = m_plateInfo[*id];
    found.reserve(info.washes);
    for (Slot s = info.washes ? info.firstWash : 0; s != 0; s = record(s).nextWash)
        found.push_back(s);
    return found;
}
