#pragma once

#include "store/moddeklaracije.h"
#include "store/modtipovi.h"

#include <QByteArray>

inline constexpr char DriverDate[] = "15.12.2026.";

// The i-th record that register_driver makes: a card, then a wash of that card.
inline Zapis driverRecord(int i)
{
    const QString plate = QStringLiteral("KG%1").arg(i / 2);
    if (i % 2 == 0)
        return {plate, {}, QStringLiteral("Golf"), {}, {}, {}};
    return {plate, {}, QStringLiteral("Golf"), QStringLiteral("Pera"), QStringLiteral("Komplet"),
            QString::fromLatin1(DriverDate)};
}

// The driver's records first to first + count - 1, as the data file holds them.
inline QByteArray driverBytes(int first, int count)
{
    QByteArray bytes;
    for (int i = first; i < first + count; ++i)
        bytes += recordLines(driverRecord(i));
    return bytes;
}
