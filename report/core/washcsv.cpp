#include "report/core/washcsv.h"

#include "report/core/csvfield.h"

#include <QIODevice>

namespace {

// The CSV bytes of each distinct text of the files' stores but plates,
// encoded and checked once: a whole file's CSV has millions of such fields
// but a few thousand texts. Plates are mostly a car's own and are encoded
// as they come.
class EncodedTexts
{
public:
    explicit EncodedTexts(const WashIndex &index)
        : m_index(index)
        , m_spans(index.files().size())
    {
    }

    QByteArrayView of(WashIndex::FieldId text)
    {
        std::vector<Span> &spans = m_spans[text.file];
        if (spans.empty())
            spans.resize(m_index.files()[text.file]->store.textCount() + 1);
        Span &span = spans[text.id];
        if (span.size < 0) {
            span.begin = m_bytes.size();
            appendCsvField(m_bytes, m_index.files()[text.file]->store.text(text.id));
            span.size = m_bytes.size() - span.begin;
        }
        return QByteArrayView(m_bytes.constData() + span.begin, span.size);
    }

private:
    struct Span
    {
        qsizetype begin = 0;
        qsizetype size = -1; // not encoded yet
    };
    const WashIndex &m_index;
    std::vector<std::vector<Span>> m_spans; // by file, then text id
    QByteArray m_bytes;                     // every encoded text, back to back
};

} // namespace

bool writeWashesCsv(QIODevice &out, const WashIndex &index, QDate from, QDate to, const PriceBook *prices)
{
    constexpr qsizetype Flush = qsizetype(1) << 18;
    QByteArray buffer("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga");
    buffer += prices ? ";Cena\r\n" : "\r\n";
    buffer.reserve(2 * Flush); // kept over every flush: a fresh buffer is grown by copies
    const std::optional<WashPrices> priced = prices ? std::optional<WashPrices>(std::in_place, index, *prices) : std::nullopt;
    EncodedTexts texts(index);
    std::int32_t lastDay = 0;
    QByteArray dayText;
    for (const WashIndex::Wash &wash : index.between(from, to)) {
        if (dayText.isEmpty() || wash.day != lastDay) {
            lastDay = wash.day;
            dayText = QDate::fromJulianDay(wash.day).toString(Qt::ISODate).toUtf8();
        }
        buffer += dayText;
        buffer += ';';
        appendCsvField(buffer, index.field(wash, Field::Tablica));
        for (Field field : {Field::Grupa, Field::Model, Field::Radnik, Field::Usluga}) {
            buffer += ';';
            buffer += texts.of(index.fieldId(wash, field));
        }
        if (priced) {
            buffer += ';';
            if (const std::optional<Para> price = priced->of(wash))
                buffer += csvMoney(*price).toLatin1();
        }
        buffer += "\r\n";
        if (buffer.size() >= Flush) {
            if (out.write(buffer) != buffer.size())
                return false;
            buffer.resize(0);
        }
    }
    return out.write(buffer) == buffer.size();
}
