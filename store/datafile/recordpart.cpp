#include "store/datafile/recordpart.h"

#include "store/datafile/recordidmaker.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <span>

namespace {

// One huge page a chunk, filled to its end: a chunk of any other size
// would still take whole huge pages.
template<class Ids>
constexpr std::size_t ChunkRecords = (std::size_t(2) << 20) / sizeof(Ids);

template<class Ids, class From, class Convert>
void add(std::vector<ShortBulkVector<Ids>> &chunks, std::span<const From> ids, Convert convert)
{
    for (const From &from : ids) {
        if (chunks.empty() || chunks.back().size() == ChunkRecords<Ids>) {
            chunks.emplace_back();
            chunks.back().reserve(ChunkRecords<Ids>);
        }
        chunks.back().push_back(convert(from));
    }
}

constexpr auto idsAsTheyAre = [](const Zapisi::RecordIds &ids) { return ids; };

} // namespace

RecordPart::RecordPart(const CodePage &codePage)
    : m_codePage(codePage)
{
}

bool RecordPart::read(QIODevice &device, qint64 from, qsizetype blockSize)
{
    const qint64 start = firstRecordStartFrom(device, from, blockSize);
    if (start < 0 || !device.seek(start))
        return false;
    RecordReader reader(device, blockSize);
    RecordIdMaker maker(m_pools, m_codePage);
    const RecordReader::Status status = readIds(reader, maker, [this](std::span<const Zapisi::RecordIds> ids) {
        keep(ids);
        m_size += Zapisi::Slot(ids.size());
    });
    m_endsInsideRecord = status == RecordReader::Status::EndOfFile;
    return !reader.failed();
}

void RecordPart::keep(std::span<const Zapisi::RecordIds> ids)
{
    // Every id so far is below its pool's count: the ids fit while the counts do.
    constexpr std::uint32_t NarrowCount = 0x10000;
    if (!m_isWide && (m_pools.comboCount() > NarrowCount || m_pools.textCount() > NarrowCount))
        widen();
    if (m_isWide) {
        add(m_wide, ids, idsAsTheyAre);
        return;
    }
    add(m_narrow, ids, [](const Zapisi::RecordIds &wide) {
        return NarrowIds{wide.plate, std::uint16_t(wide.combo), std::uint16_t(wide.date)};
    });
}

void RecordPart::widen()
{
    m_isWide = true;
    for (ShortBulkVector<NarrowIds> &chunk : m_narrow) {
        add(m_wide, std::span<const NarrowIds>(chunk),
            [](const NarrowIds &narrow) { return Zapisi::RecordIds{narrow.plate, narrow.combo, narrow.date}; });
        ShortBulkVector<NarrowIds>().swap(chunk);
    }
    m_narrow.clear();
}

namespace {

// Appends the records of the chunks, their ids made the store's, and frees
// each chunk once it is in.
template<class Ids, class StoreIds>
void appendChunks(std::vector<ShortBulkVector<Ids>> &chunks, Zapisi &store, StoreIds storeIds)
{
    // In batches, as the load appends them: the store fetches their plates' entries ahead.
    std::array<Zapisi::RecordIds, RecordReader::Batch::Capacity> batch;
    // The store grows by more than the part's ids take: they give their
    // room back as they go, so that the two together do not raise the peak.
    // Half a chunk at a time: giving back part of a huge page splits it, and
    // each small page of the rest then costs microseconds at its next touch.
    constexpr std::size_t ReleaseStep = ChunkRecords<Ids> / 2;
    for (ShortBulkVector<Ids> &chunk : chunks) {
        std::size_t released = 0;
        for (std::size_t at = 0; at < chunk.size(); at += batch.size()) {
            const std::size_t count = std::min(batch.size(), chunk.size() - at);
            for (std::size_t i = 0; i < count; ++i)
                batch[i] = storeIds(chunk[at + i]);
            store.append(std::span<const Zapisi::RecordIds>(batch).first(count));
            if (at + count - released >= ReleaseStep) {
                releaseBulk(chunk.data() + released, (at + count - released) * sizeof(Ids), chunk.capacity() * sizeof(Ids));
                released = at + count;
            }
        }
        ShortBulkVector<Ids>().swap(chunk);
    }
    chunks.clear();
}

} // namespace

void RecordPart::appendTo(Zapisi &store)
{
    store.indexAddedPlates();
    // The part's ids count up in the order in which its texts came, so
    // taken in id order the store meets the new ones in that order too.
    ShortBulkVector<Zapisi::PlateId> plates(m_pools.plateCount());
    {
        ShortBulkVector<QStringView> plateTexts(plates.size());
        for (Zapisi::PlateId id = 0; id < plateTexts.size(); ++id)
            plateTexts[id] = m_pools.plateText(id);
        store.intern(Field::Tablica, plateTexts, plates.data());
    }
    ShortBulkVector<TextPool::Id> texts(m_pools.textCount());
    for (TextPool::Id id = 0; id < texts.size(); ++id)
        texts[id] = store.intern(Field::Datum, m_pools.text(id));
    ShortBulkVector<ComboPool::Id> combos(m_pools.comboCount());
    for (ComboPool::Id id = 0; id < combos.size(); ++id) {
        ComboPool::Combo combo = m_pools.combo(id);
        for (TextPool::Id &text : combo)
            text = texts[text];
        combos[id] = store.combine(combo);
    }
    // Its texts are the store's now: the room goes before the store grows by the records.
    m_pools = Zapisi();
    const auto storeIds = [&](const auto &ids) -> Zapisi::RecordIds {
        return {plates[ids.plate], combos[ids.combo], texts[ids.date]};
    };
    appendChunks(m_narrow, store, storeIds);
    appendChunks(m_wide, store, storeIds);
}
