#pragma once

#include "report/core/input/counterfile.h"
#include "report/core/input/datumreader.h"
#include "store/engine/bulkmemory.h"

#include <QDate>

#include <cstdint>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The washes of one or more counters' files, ordered by day once after the
// load, so that any period is a range of them and a change of period never
// reads a file again. A wash takes 4 bytes beside the store: a run of washes
// of one day in one file keeps its day and file once.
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
    // The wash's combination of its own file's store when the report shows
    // every combined field as the wash's record has it, none from a card:
    // then equal combinations are equal fields.
    std::optional<ComboPool::Id> ownCombo(const Wash &wash) const;

    // Washes in order, as between() gives them.
    class Washes;

    // The washes of the days from `from` to `to`, both included, by day, and
    // within a day by file and slot.
    Washes between(QDate from, QDate to) const;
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
    class Builder; // the constructor's steps

    // The washes m_slots[first, the next run's first) are of one day and file.
    struct Run
    {
        std::int32_t day;
        std::uint16_t file;
        std::uint32_t first;
        std::uint32_t newCarsBefore; // cars whose first wash is in a run before this one
    };
    // The runs of the days from `from` to `to`: [first, last).
    std::pair<const Run *, const Run *> runsBetween(QDate from, QDate to) const;

    std::vector<std::unique_ptr<CounterFile>> m_files;
    // Every wash with a readable day, by day, then file, then slot. Written
    // all over as soon as it is made, so in huge pages where there are any.
    BulkVector<Zapisi::Slot> m_slots;
    std::vector<Run> m_runs;           // by day, then file; and one more, its first the end of m_slots
    std::vector<Wash> m_unreadable;
    struct CardRef
    {
        std::uint16_t file = 0;
        Zapisi::Slot slot = 0; // 0: the car has no card in any file
    };
    // By file, then the file's plate id; in huge pages, as m_slots.
    std::vector<BulkVector<CardRef>> m_cards;
    std::size_t m_cardRecords = 0;
};

class WashIndex::Washes
{
public:
    class iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Wash;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Wash;

        iterator() = default;
        Wash operator*() const { return {m_run->day, m_run->file, m_slots[m_at]}; }
        iterator &operator++()
        {
            if (++m_at == m_run[1].first)
                ++m_run;
            return *this;
        }
        iterator operator++(int)
        {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator &other) const { return m_at == other.m_at; }

    private:
        friend class WashIndex;
        iterator(const Run *run, const Zapisi::Slot *washSlots)
            : m_run(run)
            , m_slots(washSlots)
            , m_at(run->first)
        {
        }
        const Run *m_run = nullptr;
        const Zapisi::Slot *m_slots = nullptr;
        std::uint32_t m_at = 0;
    };

    iterator begin() const { return m_begin; }
    iterator end() const { return m_end; }
    std::size_t size() const { return std::size_t(m_end.m_at - m_begin.m_at); }
    bool empty() const { return size() == 0; }

private:
    friend class WashIndex;
    Washes(iterator begin, iterator end)
        : m_begin(begin)
        , m_end(end)
    {
    }
    iterator m_begin;
    iterator m_end;
};
