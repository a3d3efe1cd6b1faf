#include "report/core/washcsv.h"

#include "report/core/csvfield.h"
#include "store/datafile/blockwriter.h"

#include <QIODevice>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// CSV bytes made once for each id of a file's store: a whole file's CSV has
// millions of fields but a few thousand texts and combinations of them. An
// id may also be marked as having none, once.
class EncodedOnce
{
public:
    explicit EncodedOnce(std::size_t files)
        : m_spans(files)
    {
    }

    // The bytes of `id` of `file`, of a store with `ids` ids; made by
    // `encode`, which appends them to the QByteArray it is given, the first
    // time, or returns false when the id has none. Valid until the next call.
    template<class Encode>
    std::optional<QByteArrayView> of(std::uint16_t file, std::uint32_t id, std::uint32_t ids, const Encode &encode)
    {
        std::vector<Span> &spans = m_spans[file];
        if (spans.empty())
            spans.resize(ids);
        Span &span = spans[id];
        if (span.size == NotMade) {
            const qsizetype begin = m_bytes.size();
            span = encode(m_bytes) ? Span{std::uint32_t(begin), std::int32_t(m_bytes.size() - begin)}
                                   : Span{0, None};
        }
        if (span.size == None)
            return std::nullopt;
        return QByteArrayView(m_bytes.constData() + span.begin, span.size);
    }

private:
    static constexpr std::int32_t NotMade = -1;
    static constexpr std::int32_t None = -2;
    // Small, so that many stay in the processor's nearest caches.
    struct Span
    {
        std::uint32_t begin = 0;
        std::int32_t size = NotMade;
    };
    std::vector<std::vector<Span>> m_spans; // by file, then id
    QByteArray m_bytes;                     // all of them, back to back
};

} // namespace

bool writeWashesCsv(QIODevice &out, const WashIndex &index, QDate from, QDate to, const PriceBook *prices)
{
    // Every piece goes straight to the writer's block, which has the disk
    // take a whole period's tens of megabytes as they come, so that the flush
    // at the end waits for little.
    BlockWriter writer(out);
    if (!writer.write("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga") || !writer.write(prices ? ";Cena\r\n" : "\r\n"))
        return false;
    const std::optional<WashPrices> priced = prices ? std::optional<WashPrices>(std::in_place, index, *prices) : std::nullopt;
    const auto &files = index.files();
    EncodedOnce texts(files.size());
    EncodedOnce combos(files.size()); // ";group;model;worker;service"
    const auto textOf = [&](WashIndex::FieldId text) {
        const Zapisi &store = files[text.file]->store;
        return *texts.of(text.file, text.id, store.textCount() + 1, [&](QByteArray &bytes) {
            appendCsvField(bytes, store.text(text.id));
            return true;
        });
    };
    // Plates are mostly a car's own: each is made here as it comes. The room
    // is never empty, so that its data() is never null.
    std::vector<char> plateBytes(16);
    QByteArray markedPlate;
    const auto plateOf = [&](QStringView plate) {
        plateBytes.resize(std::max(plateBytes.size(), std::size_t(3 * plate.size())));
        if (const char *end = writePlainCsvField(plateBytes.data(), plate))
            return QByteArrayView(plateBytes.data(), end);
        markedPlate = csvField(plate).toUtf8();
        return QByteArrayView(markedPlate);
    };
    std::int32_t lastDay = 0;
    QByteArray dayText;
    for (const WashIndex::Wash &wash : index.between(from, to)) {
        if (dayText.isEmpty() || wash.day != lastDay) {
            lastDay = wash.day;
            dayText = QDate::fromJulianDay(wash.day).toString(Qt::ISODate).toUtf8() + ';';
        }
        bool written = writer.write(dayText) && writer.write(plateOf(index.field(wash, Field::Tablica)));
        // Whether a wash takes a field from its car's card follows from its
        // combination alone: such a combination is marked once and has no piece.
        const Zapisi &store = index.store(wash);
        const ComboPool::Id combo = store.idsAt(wash.slot).combo;
        const auto piece = combos.of(wash.file, combo, store.comboCount(), [&](QByteArray &bytes) {
            if (!index.ownCombo(wash))
                return false;
            for (const Field field : CombinedFields) {
                bytes += ';';
                bytes += textOf({wash.file, store.combo(combo)[combinedIndex(field)]});
            }
            return true;
        });
        if (piece) {
            written = written && writer.write(*piece);
        } else {
            for (const Field field : CombinedFields)
                written = written && writer.write(";") && writer.write(textOf(index.fieldId(wash, field)));
        }
        if (priced) {
            written = written && writer.write(";");
            if (const std::optional<Para> price = priced->of(wash))
                written = written && writer.write(csvMoney(*price).toLatin1());
        }
        if (!written || !writer.write("\r\n"))
            return false;
    }
    return writer.flush();
}
