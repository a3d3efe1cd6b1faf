#include "report/core/washcsv.h"

#include "report/core/csvfield.h"

#include <QIODevice>

bool writeWashesCsv(QIODevice &out, const WashIndex &index, QDate from, QDate to, const PriceBook *prices)
{
    constexpr qsizetype Flush = qsizetype(1) << 20;
    QByteArray buffer("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga");
    buffer += prices ? ";Cena\r\n" : "\r\n";
    buffer.reserve(2 * Flush); // kept over every flush: a fresh buffer is grown by copies
    const std::optional<WashPrices> priced = prices ? std::optional<WashPrices>(std::in_place, index, *prices) : std::nullopt;
    std::int32_t lastDay = 0;
    QByteArray dayText;
    for (const WashIndex::Wash &wash : index.between(from, to)) {
        if (dayText.isEmpty() || wash.day != lastDay) {
            lastDay = wash.day;
            dayText = QDate::fromJulianDay(wash.day).toString(Qt::ISODate).toUtf8();
        }
        buffer += dayText;
        for (Field field : {Field::Tablica, Field::Grupa, Field::Model, Field::Radnik, Field::Usluga}) {
            buffer += ';';
            appendCsvField(buffer, index.field(wash, field));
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
