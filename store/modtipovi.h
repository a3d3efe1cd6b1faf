#pragma once

#include <QString>

#include <array>

// One record of the register: a card (empty Datum) or a wash (Datum set).
// A car is the set of records that share one Tablica. A field left out of
// an initialiser is empty, as a field that was never set is.
struct Zapis
{
    QString Tablica{}; // licence plate, the key of every lookup
    QString Grupa{};   // car group
    QString Model{};   // car model
    QString Radnik{};  // worker who did the wash
    QString Usluga{};  // service done
    QString Datum{};   // date of the wash as text; empty in a card record

    bool operator==(const Zapis &) const = default;
};

// The record's layout, said once; everything that walks a record's fields
// follows these tables.

// The fields in the order of Zapis, which is also the order of a record's
// six lines in the data file.
enum class Field { Tablica, Grupa, Model, Radnik, Usluga, Datum };
inline constexpr int FieldCount = 6;
inline constexpr std::array<Field, FieldCount> Fields{Field::Tablica, Field::Grupa,  Field::Model,
                                                      Field::Radnik,  Field::Usluga, Field::Datum};
// The member of Zapis that holds each field, by Field.
inline constexpr std::array<QString Zapis::*, FieldCount> FieldMembers{
    &Zapis::Tablica, &Zapis::Grupa, &Zapis::Model, &Zapis::Radnik, &Zapis::Usluga, &Zapis::Datum};

inline const QString &fieldOf(const Zapis &record, Field field)
{
    return record.*FieldMembers[std::size_t(field)];
}
inline QString &fieldOf(Zapis &record, Field field)
{
    return record.*FieldMembers[std::size_t(field)];
}

// The store keeps a record as three ids: its plate, one for the combination
// of the fields between plate and date, which mostly repeat together, and its
// date. The combined fields are consecutive lines of the file, so the load can
// recognise them as one run of bytes.
inline constexpr std::array<Field, 4> CombinedFields{Field::Grupa, Field::Model, Field::Radnik, Field::Usluga};
inline constexpr int CombinedFieldCount = int(CombinedFields.size());

// The place of a combined field in its combination.
constexpr std::size_t combinedIndex(Field field)
{
    return std::size_t(field) - std::size_t(CombinedFields.front());
}

static_assert(Fields.front() == Field::Tablica && Fields.back() == Field::Datum,
              "the store's record is plate, combined fields, date, in file order");
static_assert(
    [] {
        for (std::size_t i = 0; i < CombinedFields.size(); ++i) {
            if (CombinedFields[i] != Fields[i + 1])
                return false;
        }
        return CombinedFields.size() + 2 == Fields.size();
    }(),
    "the combined fields are every field between plate and date, in file order");

// The wash history list's columns: the field each shows, and its caption.
struct WashListColumn
{
    Field field;
    const char *caption;
};
inline constexpr std::array<WashListColumn, 3> WashListColumns{
    WashListColumn{Field::Datum, "Datum"}, WashListColumn{Field::Radnik, "Radnik"},
    WashListColumn{Field::Usluga, "Usluga"}};
