#include "store/datafile/recordidmaker.h"

#include "store/datafile/codepage.h"

#include <algorithm>
#include <array>

namespace {

QByteArrayView lineOf(const RecordReader::Record &record, Field field)
{
    return record.lines[std::size_t(field)];
}

// The lines of the combined fields, with the line ends between them.
QByteArrayView combinedLines(const RecordReader::Record &record)
{
    const QByteArrayView first = lineOf(record, CombinedFields.front());
    const QByteArrayView last = lineOf(record, CombinedFields.back());
    return QByteArrayView(first.data(), last.data() + last.size());
}

} // namespace

RecordIdMaker::RecordIdMaker(Zapisi &store, const CodePage &codePage)
    : m_store(store)
    , m_codePage(codePage)
    , m_unseenPlateIsNew(store.plateCount() == 1 && codePage.isInjective())
{
}

void RecordIdMaker::make(std::span<const RecordReader::Record> records, Zapisi::RecordIds *ids)
{
    // The caches of plates and combinations are too big to stay near the
    // processor: each record asks for its entries a few records ahead, so
    // that the wait overlaps the work on the records between.
    constexpr std::size_t Ahead = 8;
    std::array<Keys, RecordReader::Batch::Capacity> keys;
    for (std::size_t i = 0; i < std::min(Ahead, records.size()); ++i)
        keys[i] = prepare(records[i]);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + Ahead < records.size())
            keys[i + Ahead] = prepare(records[i + Ahead]);
        ids[i] = records[i].count < FieldCount ? ofShort(records[i]) : of(records[i], keys[i]);
    }
}

// Inlined into make(), as of() is: returned from a call, keys and ids pass
// through the stack in narrow stores that wider loads then wait for.
[[gnu::always_inline]] inline RecordIdMaker::Keys RecordIdMaker::prepare(const RecordReader::Record &record) const
{
    if (record.count < FieldCount)
        return {};
    const Keys keys{LineCache::keyOf(lineOf(record, Field::Tablica)), LineCache::keyOf(combinedLines(record))};
    m_plates.prefetch(keys.plate);
    m_combos.prefetch(keys.combo);
    return keys;
}

[[gnu::always_inline]] inline Zapisi::RecordIds RecordIdMaker::of(const RecordReader::Record &record, const Keys &keys)
{
    const QByteArrayView plate = lineOf(record, Field::Tablica);
    const QByteArrayView date = lineOf(record, Field::Datum);
    Zapisi::RecordIds ids;
    ids.combo = m_combos.idOf(keys.combo, combinedLines(record), [&] { return combine(record); });
    ids.date = m_dates.idOf(date, [&] { return intern(Field::Datum, date); });
    ids.plate = m_plates.idOf(keys.plate, plate, [&] { return newPlate(plate); });
    return ids;
}

// A record cut short: the lines it lacks stay empty.
Zapisi::RecordIds RecordIdMaker::ofShort(const RecordReader::Record &record)
{
    Zapisi::RecordIds ids;
    if (record.count > 0) {
        const QByteArrayView plate = lineOf(record, Field::Tablica);
        ids.plate = m_plates.idOf(LineCache::keyOf(plate), plate, [&] { return newPlate(plate); });
    }
    ids.combo = combine(record);
    return ids;
}

// A plate line the cache has not seen. Into a store without plates, with a
// code page that keeps distinct bytes distinct, it is a plate the store has
// not seen either, and is added without a search.
Zapisi::PlateId RecordIdMaker::newPlate(QByteArrayView line)
{
    if (!m_unseenPlateIsNew)
        return intern(Field::Tablica, line);
    return line.isEmpty() ? TextPool::Empty : m_store.addPlate(line, m_codePage);
}

ComboPool::Id RecordIdMaker::combine(const RecordReader::Record &record)
{
    ComboPool::Combo texts{};
    for (const Field field : CombinedFields) {
        if (int(field) < record.count)
            texts[combinedIndex(field)] = intern(field, lineOf(record, field));
    }
    return m_store.combine(texts);
}

TextPool::Id RecordIdMaker::intern(Field field, QByteArrayView line)
{
    return m_store.intern(field, line, m_codePage);
}
