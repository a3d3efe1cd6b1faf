#pragma once

#include "store/datafile/linecache.h"
#include "store/datafile/recordreader.h"
#include "store/zapisi.h"

#include <array>
#include <span>

class CodePage;

// Makes the ids of records from their lines. Lines repeat, so they are
// recognised by their bytes and decoded only when new: the plate, the date,
// and the combined fields as one run of bytes, as those mostly come in the
// same few combinations.
class RecordIdMaker
{
public:
    RecordIdMaker(Zapisi &store, const CodePage &codePage);
    RecordIdMaker(const RecordIdMaker &) = delete;
    RecordIdMaker &operator=(const RecordIdMaker &) = delete;

    // Interns the texts of `records` into the store and writes their ids to
    // `ids`, one for each. Plates new to the store may be added without a
    // search: the store's indexAddedPlates() must follow before a lookup.
    void make(std::span<const RecordReader::Record> records, Zapisi::RecordIds *ids);

private:
    struct Keys
    {
        LineCache::Key plate;
        LineCache::Key combo;
    };

    Keys prepare(const RecordReader::Record &record) const;
    Zapisi::RecordIds of(const RecordReader::Record &record, const Keys &keys);
    Zapisi::RecordIds ofShort(const RecordReader::Record &record);
    Zapisi::PlateId newPlate(QByteArrayView line);
    ComboPool::Id combine(const RecordReader::Record &record);
    TextPool::Id intern(Field field, QByteArrayView line);

    Zapisi &m_store;
    const CodePage &m_codePage;
    const bool m_unseenPlateIsNew;
    LineCache m_plates;
    LineCache m_combos;
    LineCache m_dates;
};

// Reads records to the end of the file, a record cut short or a failed read,
// and hands the ids of each batch to `take`; returns the last read's status.
template<class Take>
RecordReader::Status readIds(RecordReader &reader, RecordIdMaker &maker, Take take)
{
    RecordReader::Batch batch;
    std::array<Zapisi::RecordIds, RecordReader::Batch::Capacity> ids;
    RecordReader::Status status = RecordReader::Status::Whole;
    // The end of the file is tested only before a record, never inside one.
    while (status == RecordReader::Status::Whole && !reader.atEnd()) {
        status = reader.read(&batch);
        const auto records = std::span(batch.records).first(std::size_t(batch.count));
        maker.make(records, ids.data());
        take(std::span<const Zapisi::RecordIds>(ids).first(records.size()));
    }
    return status;
}
