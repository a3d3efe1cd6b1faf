/*
 * Goes through the records of the files once and leaves the washes sorted by day, so that a period
 * is found by binary search. A record without a date is taken as a car's card, one with a date as
 * a wash, which is set aside when the date cannot be read. The constructor also notes each car's
 * first wash day and its card, matching cars by plate text when there are several files. The other
 * methods read what it prepared and change nothing.
 */
#include "report/core/washindex.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t Unread = std::numeric_limits<std::int32_t>::min();
// The largest value, so that std::min with a real day gives that day and no separate test for a
// first wash is needed.
constexpr std::int32_t NoDay = std::numeric_limits<std::int32_t>::max();

// The day of every date text of a store, each text read once: a million
// records hold a few thousand distinct dates.
class DayOfText
{
public:
    // Keeps references to the store and the reader, so both must outlive it.
    DayOfText(const Zapisi &store, const DatumReader &reader)
        : m_store(store)
        , m_reader(reader)
        , m_days(store.textCount() + 1, Unparsed)
    {
    }

    std::int32_t operator()(TextPool::Id date)
    {
        // A reference into the table, so the result is kept for the next record with this text. A
        // failed reading is kept as well, as Unread, and is not tried again.
        std::int32_t &day = m_days[date];
        if (day == Unparsed) {
            const std::optional<QDate> read = m_reader.read(m_store.text(date));
            day = read ? std::int32_t(read->toJulianDay()) : Unread;
        }
        return day;
    }

private:
    // Differs from Unread, to tell a text not tried yet from one that was tried and failed.
    static constexpr std::int32_t Unparsed = Unread + 1;
    const Zapisi &m_store;
    const DatumReader &m_reader;
    std::vector<std::int32_t> m_days; // by text id
};

} // namespace

WashIndex::WashIndex(std::vector<std::unique_ptr<CounterFile>> files, const DatumReader &reader)
    : m_files(std::move(files))
    , m_cards(m_files.size())
{
    // Washes with a readable day, in file and slot order; a stable sort by
    // day then keeps that order within a day.
    std::vector<Wash> washes;
    struct Car
    {
        std::int32_t firstWash = NoDay;
        CardRef card;
    };
    QHash<QString, Car> cars; // by plate text, over all files
    for (std::uint16_t f = 0; f < m_files.size(); ++f) {
        const Zapisi &store = m_files[f]->store;
        DayOfText dayOf(store, reader);
        std::vector<std::int32_t> firstByPlate(store.plateCount() + 1, NoDay);
        std::vector<CardRef> &cards = m_cards[f];
        cards.resize(store.plateCount() + 1);
        washes.reserve(washes.size() + store.upperBound());
        // Slots are counted from 1, which leaves slot 0 free to mean that there is no card.
        for (Zapisi::Slot slot = 1; slot <= store.upperBound(); ++slot) {
            const auto &ids = store.idsAt(slot);
            if (ids.date == TextPool::Empty) {
                m_cardRecords += ids.plate != TextPool::Empty;
                cards[ids.plate] = {f, slot}; // the latest card of the car
                continue;
            }
            const std::int32_t day = dayOf(ids.date);
            if (day == Unread) {
                // Such a wash does not reach firstByPlate either, so a car with no other washes is
                // not a new card of any period.
                m_unreadable.push_back({0, f, slot});
                continue;
            }
            washes.push_back({day, f, slot});
            firstByPlate[ids.plate] = std::min(firstByPlate[ids.plate], day);
        }
        if (m_files.size() == 1) {
            // A file's plate ids are its cars: nothing to match across files.
            for (Zapisi::PlateId plate = 1; plate < store.plateCount(); ++plate)
                if (firstByPlate[plate] != NoDay)
                    m_firstWashDays.push_back(firstByPlate[plate]);
            continue;
        }
        for (Zapisi::PlateId plate = 1; plate < store.plateCount(); ++plate) {
            if (firstByPlate[plate] == NoDay && cards[plate].slot == 0)
                continue;
            Car &car = cars[store.plateText(plate).toString()];
            // The earliest day over the files counts: first washes on day 120 in one file and day
            // 95 in another make one car, new on day 95.
            car.firstWash = std::min(car.firstWash, firstByPlate[plate]);
            // Files are visited in order, so the first file that has a card for the car provides
            // it.
            if (car.card.slot == 0)
                car.card = cards[plate];
        }
    }
    // A counter's file is mostly written day by day: then it is in order already.
    const auto byDay = [](const Wash &a, const Wash &b) { return a.day < b.day; };
    if (!std::is_sorted(washes.begin(), washes.end(), byDay))
        std::stable_sort(washes.begin(), washes.end(), byDay);
    m_byDay = std::move(washes);

    // A car without a card in a file takes the one of another file.
    for (std::uint16_t f = 0; f < m_files.size() && !cars.isEmpty(); ++f) {
        // With a single file cars is empty and this loop does not run. A plate not found in cars
        // gets a default card, whose slot 0 still means none.
        const Zapisi &store = m_files[f]->store;
        for (Zapisi::PlateId plate = 1; plate < store.plateCount(); ++plate)
            if (m_cards[f][plate].slot == 0)
                m_cards[f][plate] = cars.value(store.plateText(plate).toString()).card;
    }

    m_firstWashDays.reserve(m_firstWashDays.size() + std::size_t(cars.size()));
    for (const Car &car : std::as_const(cars))
        if (car.firstWash != NoDay)
            m_firstWashDays.push_back(car.firstWash);
    // newCardsBetween searches this by halves, so it must be sorted.
    std::sort(m_firstWashDays.begin(), m_firstWashDays.end());
}

QStringView WashIndex::field(const Wash &wash, Field field) const
{
    // The id may belong to another file's store than the wash's, when it comes from a card there;
    // it must be read from id.file.
    const FieldId id = fieldId(wash, field);
    const Zapisi &holder = m_files[id.file]->store;
    return field == Field::Tablica ? holder.plateText(id.id) : holder.text(id.id);
}

WashIndex::FieldId WashIndex::fieldId(const Wash &wash, Field field) const
{
    const Zapisi::RecordIds &ids = store(wash).idsAt(wash.slot);
    if (field == Field::Tablica)
        return {wash.file, ids.plate};
    if (field == Field::Datum)
        return {wash.file, ids.date};
    const TextPool::Id own = store(wash).combo(ids.combo)[combinedIndex(field)];
    if (own != TextPool::Empty || (field != Field::Grupa && field != Field::Model))
        return {wash.file, own};
    const CardRef card = m_cards[wash.file][ids.plate];
    if (card.slot == 0)
        return {wash.file, own};
    const Zapisi &cards = m_files[card.file]->store;
    // The card's text is taken as it stands, even when empty; no second card is tried.
    return {card.file, cards.combo(cards.idsAt(card.slot).combo)[combinedIndex(field)]};
}

std::span<const WashIndex::Wash> WashIndex::between(QDate from, QDate to) const
{
    // With washes on days 10, 10, 12 and 15, a period from 10 to 12 starts at the first and ends
    // before the fourth: three washes. The second search starts at first, so a period whose end
    // comes before its start gives an empty span, not a reversed one.
    const auto first = std::lower_bound(m_byDay.begin(), m_byDay.end(), from.toJulianDay(),
                                        [](const Wash &w, qint64 day) { return w.day < day; });
    const auto last = std::upper_bound(first, m_byDay.end(), to.toJulianDay(),
                                       [](qint64 day, const Wash &w) { return day < w.day; });
    return {first, last};
}

std::size_t WashIndex::newCardsBetween(QDate from, QDate to) const
{
    // With first washes on days 5, 8, 8 and 20, the period from 6 to 19 has two new cards.
    const auto first = std::lower_bound(m_firstWashDays.begin(), m_firstWashDays.end(), from.toJulianDay());
    const auto last = std::upper_bound(first, m_firstWashDays.end(), to.toJulianDay());
    return std::size_t(last - first);
}

QDate WashIndex::firstDay() const
{
    // Taken from the sorted washes, so a wash with an unreadable date has no part in it.
    return m_byDay.empty() ? QDate() : QDate::fromJulianDay(m_byDay.front().day);
}

QDate WashIndex::lastDay() const
{
    return m_byDay.empty() ? QDate() : QDate::fromJulianDay(m_byDay.back().day);
}
