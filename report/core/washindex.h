#pragma once

#include "report/core/counterfile.h"
#include "report/core/datumreader.h"

#include <QDate>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The washes of one or more counters' files, ordered by day once after the
// load, so that any period is a range of them and a change of period never
// reads a file again.
class WashIndex
{
public:
    struct Wash
    {
        std::int32_t day;    // Julian day; not used for an unreadable date
        std::uint16_t file;  // index into files()
        Zapisi::Slot slot;
    };

    WashIndex(std::vector<std::unique_ptr<CounterFile>> files, const DatumReader &reader);

    const std::vector<std::unique_ptr<CounterFile>> &files() const { return m_files; }
    const Zapisi &store(const Wash &wash) const { return m_files[wash.file]->store; }
    // A field of a wash as the report shows it: group and model from the
    // car's card when the wash record leaves them empty (the card of its own
    // file first, else of another file). Valid as long as the index.
    QStringView field(const Wash &wash, Field field) const;
    // The same field as the id its file's store keeps it by (a plate id for
    // Tablica, else a text id): within one file equal ids are equal texts,
    // so a writer can treat each distinct text once.
    struct FieldId
    {
        std::uint16_t file;
        TextPool::Id id;
    };
    FieldId fieldId(const Wash &wash, Field field) const;

    // The washes of the days from `from` to `to`, both included, by day, and
    // within a day by file and slot.
    std::span<const Wash> between(QDate from, QDate to) const;
    // Washes whose Datum no format reads, in file and slot order.
    const std::vector<Wash> &unreadable() const { return m_unreadable; }

    // New cards of a period: the cars (plates, over all files) whose first
    // wash falls in it. A card record has no date of its own; the register
    // makes a car's card just before its first wash, so that wash dates it.
    std::size_t newCardsBetween(QDate from, QDate to) const;
    std::size_t cardRecords() const { return m_cardRecords; } // with a plate, in all files

    // The first and last day with a wash; invalid without any.
    QDate firstDay() const;
    QDate lastDay() const;

private:
    std::vector<std::unique_ptr<CounterFile>> m_files;
    std::vector<Wash> m_byDay;
    std::vector<Wash> m_unreadable;
    std::vector<std::int32_t> m_firstWashDays; // one a car, sorted
    struct CardRef
    {
        std::uint16_t file = 0;
        Zapisi::Slot slot = 0; // 0: the car has no card in any file
    };
    std::vector<std::vector<CardRef>> m_cards; // by file, then the file's plate id
    std::size_t m_cardRecords = 0;
};
