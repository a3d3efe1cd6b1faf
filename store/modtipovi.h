#pragma once

#include <QString>

// One record of the register: a card (empty Datum) or a wash (Datum set).
// A car is the set of records that share one Tablica. The field order is also
// the order of a record's six lines in the data file.
struct Zapis
{
    QString Tablica; // licence plate, the key of every lookup
    QString Grupa;   // car group
    QString Model;   // car model
    QString Radnik;  // worker who did the wash
    QString Usluga;  // service done
    QString Datum;   // date of the wash as text; empty in a card record

    bool operator==(const Zapis &) const = default;
};

enum class Field { Tablica, Grupa, Model, Radnik, Usluga, Datum };
inline constexpr int FieldCount = 6;
