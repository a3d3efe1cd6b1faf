#include "store/datafile/recordpart.h"

#include "store/datafile/recordidmaker.h"

#include <QIODevice>

#include <algorithm>
#include <span>

namespace {

// One huge page a chunk, filled to its end: a chunk of any other size
// would still take whole huge pages.
constexpr std::size_t ChunkRecords = (std::size_t(2) << 20) / sizeof(Zapisi::RecordIds);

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
        if (m_chunks.empty() || m_chunks.back().size() + ids.size() > ChunkRecords) {
            m_chunks.emplace_back();
            m_chunks.back().reserve(ChunkRecords);
        }
        m_chunks.back().insert(m_chunks.back().end(), ids.begin(), ids.end());
        m_size += Zapisi::Slot(ids.size());
    });
    m_endsInsideRecord = status == RecordReader::Status::EndOfFile;
    return !reader.failed();
}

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
    for (ShortBulkVector<Zapisi::RecordIds> &chunk : m_chunks) {
        for (Zapisi::RecordIds &ids : chunk)
            ids = {plates[ids.plate], combos[ids.combo], texts[ids.date]};
        // In batches, as the load appends them: the store fetches their plates' entries ahead.
        const std::span<const Zapisi::RecordIds> records(chunk);
        for (std::size_t at = 0; at < records.size(); at += RecordReader::Batch::Capacity)
            store.append(records.subspan(at, std::min<std::size_t>(RecordReader::Batch::Capacity, records.size() - at)));
        ShortBulkVector<Zapisi::RecordIds>().swap(chunk);
    }
    m_chunks.clear();
}
