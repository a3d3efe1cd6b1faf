#include "report/core/washcsv.h"

#include "report/core/csvfield.h"

#include <QIODevice>

bool writeWashesCsv(QIODevice &out, const WashIndex &index, QDate from, QDate to)
{
    constexpr qsizetype Flush = qsizetype(1) << 20;
    QByteArray buffer("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n");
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
            buffer += csvField(index.field(wash, field)).toUtf8();
        }
        buffer += "\r\n";
        if (buffer.size() >= Flush) {
            if (out.write(buffer) != buffer.size())
                return false;
            buffer.clear();
        }
    }
    return out.write(buffer) == buffer.size();
}
