#pragma once

#include "store/zapisi.h"

#include <QByteArray>

// A store of `count` made-up records, the same every time for one `variant`.
inline void fillStore(Zapisi &store, int count, char variant)
{
    const QString group(QChar(u'A' + (variant - 'a')));
    for (int i = 0; i < count; ++i) {
        // Number and letter together repeat only after 1430000 records: i = 110000 gives BG0U,
        // where i = 0 gave BG0A.
        const QString plate = u"BG"_qs + QString::number(i % 110000) + QChar(u'A' + i % 26);
        if (i < 110000)
            store.append(Zapis{.Tablica = plate, .Grupa = group, .Model = u"Golf 7"_qs});
        else
            store.append(Zapis{.Tablica = plate,
                               .Grupa = group,
                               .Model = u"Golf 7"_qs,
                               .Radnik = u"Pera"_qs,
                               .Usluga = u"Komplet"_qs,
                               .Datum = QString::number(1 + i % 28) + u".12.2026."_qs});
    }
}

// Plain cards of 27 bytes each.
inline QByteArray cards(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "BG" + QByteArray::number(100000 + i) + "\r\nA\r\nGolf 7\r\n\r\n\r\n\r\n";
    return bytes;
}

// The card that the tests' new card dialog makes.
inline const QByteArray NewCard = "KG1\r\n\r\n\r\n\r\n\r\n\r\n";
