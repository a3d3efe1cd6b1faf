#include "report/core/washcsv.h"

#include "report/core/csvfield.h"
#include "store/datafile/blockwriter.h"

#include <QIODevice>

#include <cstring>

namespace {

// out += bytes, without QByteArray's general insert.
void put(QByteArray &out, QByteArrayView bytes)
{
    const qsizetype at = out.size();
    out.resize(at + bytes.size());
    std::memcpy(out.data() + at, bytes.data(), std::size_t(bytes.size()));
}

// CSV bytes made once for each id of a file's store: a whole file's CSV has
// millions of fields but a few thousand texts and combinations of them.
// Plates are mostly a car's own and are encoded as they come.
class EncodedOnce
{
public:
    explicit EncodedOnce(std::size_t files)
        : m_spans(files)
    {
    }

    // The bytes of `id` of `file`, of a store with `ids` ids; made by
    // `encode`, which appends them to the QByteArray it is given, the first
    // time. Valid until the next call.
    template<class Encode>
    QByteArrayView of(std::uint16_t file, std::uint32_t id, std::uint32_t ids, const Encode &encode)
    {
        std::vector<Span> &spans = m_spans[file];
        if (spans.empty())
            spans.resize(ids);
        Span &span = spans[id];
        if (span.size < 0) {
            span.begin = m_bytes.size();
            encode(m_bytes);
            span.size = m_bytes.size() - span.begin;
        }
        return QByteArrayView(m_bytes.constData() + span.begin, span.size);
    }

private:
    struct Span
    {
        qsizetype begin = 0;
        qsizetype size = -1; // not made yet
    };
    std::vector<std::vector<Span>> m_spans; // by file, then id
    QByteArray m_bytes;                     // all of them, back to back
};

} // namespace

bool writeWashesCsv(QIODevice &out, const WashIndex &index, QDate from, QDate to, const PriceBook *prices)
{
    // Blocks of a quarter megabyte; a whole period's CSV is tens of
    // megabytes, and the writer has the disk take them as they come, so
    // that the flush at the end waits for little.
    BlockWriter writer(out);
    constexpr qsizetype Flush = qsizetype(1) << 18;
    QByteArray buffer("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga");
    buffer += prices ? ";Cena\r\n" : "\r\n";
    buffer.reserve(2 * Flush); // kept over every block: a fresh buffer is grown by copies
    const std::optional<WashPrices> priced = prices ? std::optional<WashPrices>(std::in_place, index, *prices) : std::nullopt;
    const auto &files = index.files();
    EncodedOnce texts(files.size());
    EncodedOnce combos(files.size()); // ";group;model;worker;service"
    const auto textOf = [&](WashIndex::FieldId text) {
        const Zapisi &store = files[text.file]->store;
        return texts.of(text.file, text.id, store.textCount() + 1,
                        [&](QByteArray &bytes) { appendCsvField(bytes, store.text(text.id)); });
    };
    std::int32_t lastDay = 0;
    QByteArray dayText;
    for (const WashIndex::Wash &wash : index.between(from, to)) {
        if (dayText.isEmpty() || wash.day != lastDay) {
            lastDay = wash.day;
            dayText = QDate::fromJulianDay(wash.day).toString(Qt::ISODate).toUtf8() + ';';
        }
        put(buffer, dayText);
        appendCsvField(buffer, index.field(wash, Field::Tablica));
        if (const std::optional<ComboPool::Id> combo = index.ownCombo(wash)) {
            const Zapisi &store = index.store(wash);
            put(buffer, combos.of(wash.file, *combo, store.comboCount(), [&](QByteArray &bytes) {
                for (const Field field : CombinedFields) {
                    bytes += ';';
                    bytes += textOf({wash.file, store.combo(*combo)[combinedIndex(field)]});
                }
            }));
        } else {
            for (const Field field : CombinedFields) {
                buffer += ';';
                put(buffer, textOf(index.fieldId(wash, field)));
            }
        }
        if (priced) {
            buffer += ';';
            if (const std::optional<Para> price = priced->of(wash))
                buffer += csvMoney(*price).toLatin1();
        }
        buffer += "\r\n";
        if (buffer.size() >= Flush) {
            if (!writer.write(buffer))
                return false;
            buffer.resize(0);
        }
    }
    return writer.write(buffer) && writer.flush();
}
