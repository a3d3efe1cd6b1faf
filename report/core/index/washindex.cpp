#include "report/core/index/washindex.h"

#include "report/core/index/twoatatime.h"
#include "store/engine/bulkmemory.h"
#include "store/engine/prefetch.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace {

constexpr std::int32_t Unread = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t NoDay = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t NoCar = std::numeric_limits<std::uint32_t>::max();

// A wash that leaves one of these empty shows its car's card's.
bool fromCardWhenEmpty(Field field)
{
    return field == Field::Grupa || field == Field::Model;
}

// The cars of several files by plate text, each plate of each file looked
// up once. A slot keeps the hash of its car's text, so that a lookup reads a
// text, from the store that keeps it, only where the hashes match.
class CarsByPlate
{
public:
    // For `plates` plates of the files, at most.
    CarsByPlate(const std::vector<std::unique_ptr<CounterFile>> &files, std::size_t plates)
        : m_files(files)
        , m_slots(std::bit_ceil(plates + plates / 3 + 1))
        , m_mask(m_slots.size() - 1)
    {
        m_plates.reserve(plates);
    }

    static std::uint32_t hashOf(QStringView plate) { return std::uint32_t(qHash(plate)); }

    // Brings near the slot where a plate of hashOf() `hash` is looked for:
    // the table is larger than the processor's caches.
    void prefetchSlot(std::uint32_t hash) const { prefetch(&m_slots[hash & m_mask]); }

    // The number of the car of `plate` of `file`, whose text has hashOf()
    // `hash`; cars count up from 0 as their plates first come.
    std::uint32_t numberOf(std::uint16_t file, Zapisi::PlateId plate, std::uint32_t hash)
    {
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot &slot = m_slots[i];
            if (slot.car == NoCar) {
                slot = {hash, std::uint32_t(m_plates.size())};
                m_plates.push_back({file, plate});
                return slot.car;
            }
            if (slot.hash == hash && textOf(m_plates[slot.car]) == textOf({file, plate}))
                return slot.car;
        }
    }

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t car = NoCar;
    };
    struct Plate
    {
        std::uint16_t file;
        Zapisi::PlateId id;
    };
    QStringView textOf(const Plate &plate) const { return m_files[plate.file]->store.plateText(plate.id); }

    const std::vector<std::unique_ptr<CounterFile>> &m_files;
    ShortBulkVector<Slot> m_slots; // open addressing; at most three quarters taken
    std::size_t m_mask;
    ShortBulkVector<Plate> m_plates; // by car: where its text was first met
};

// The day of every date text of a store, each text read once: a million
// records hold a few thousand distinct dates.
class DayOfText
{
public:
    DayOfText(const Zapisi &store, const DatumReader &reader)
        : m_store(store)
        , m_reader(reader)
        , m_days(store.textCount() + 1, Unparsed)
    {
    }

    std::int32_t operator()(TextPool::Id date)
    {
        std::int32_t &day = m_days[date];
        if (day == Unparsed) {
            const std::optional<QDate> read = m_reader.read(m_store.text(date));
            day = read ? std::int32_t(read->toJulianDay()) : Unread;
        }
        return day;
    }

private:
    static constexpr std::int32_t Unparsed = Unread + 1;
    const Zapisi &m_store;
    const DatumReader &m_reader;
    std::vector<std::int32_t> m_days; // by text id
};

struct Dated
{
    std::int32_t day;
    TextPool::Id date;
};

// What a pass over one file's records finds. Its tables are written all
// over as soon as they are made, so they are in huge pages where there are any.
struct FileScan
{
    ShortBulkVector<std::uint32_t> washesOfDate; // by date text id
    ShortBulkVector<TextPool::Id> firstByPlate;  // the date text of each plate's first wash, by plate id
    std::vector<Dated> dated;                    // the date texts with washes, by day
    std::vector<WashIndex::Wash> unreadable;     // in slot order
    std::size_t cardRecords = 0;                 // with a plate
    // For several files: CarsByPlate::hashOf() each plate, by plate id. Made
    // in the passes, two files at a time, so that the matching, one file
    // after another, only looks them up.
    ShortBulkVector<std::uint32_t> plateHashes;
};

} // namespace

// The steps of the constructor, and what they hand on to one another.
class WashIndex::Builder
{
public:
    Builder(WashIndex &index, const DatumReader &reader);

    // Each file's records counted by date text, with its cards and its
    // unreadable dates; two files at a time.
    void scanFiles();
    // A run a day of each file, ordered by day, then file, each given its
    // place in m_slots.
    void makeRuns();
    // Each car's first wash counted in its run; with several files, cars are
    // matched across them, and a car without a card in a file takes another's.
    void countNewCars();
    // Each wash's slot at its run's next place; two files at a time.
    void placeSlots();

private:
    void scanFile(std::uint16_t f);
    void countNewCarsOfOneFile();
    void countNewCarsOfSeveralFiles();
    // A car's first wash, of the run of its day.
    void countNewCar(std::uint16_t f, TextPool::Id date) { ++m_index.m_runs[m_placeOf[m_runOfDate[f][date]]].newCarsBefore; }

    WashIndex &m_index;
    const std::vector<std::unique_ptr<CounterFile>> &m_files;
    std::vector<DayOfText> m_daysOfTexts; // by file: each date text is read once
    std::vector<FileScan> m_scans;
    std::vector<ShortBulkVector<std::uint32_t>> m_runOfDate; // by file, then date text id
    std::vector<std::uint32_t> m_placeOf; // in m_runs, by the run's number before they are ordered
    std::vector<std::uint32_t> m_next;    // in m_slots, likewise
};

WashIndex::WashIndex(std::vector<std::unique_ptr<CounterFile>> files, const DatumReader &reader)
    : m_files(std::move(files))
    , m_cards(m_files.size())
{
    // A counting sort: the washes are counted by date text, the texts' days
    // give the runs, and a second pass puts each wash's slot at its run's next
    // place. Within a run the slots come in store order, and the runs of a day
    // in file order, as a stable sort by day of all washes in file and slot
    // order would leave them, without a copy of every wash to sort. The
    // passes over each file's records take the files two at a time.
    Builder build(*this, reader);
    build.scanFiles();
    build.makeRuns();
    build.countNewCars();
    build.placeSlots();
}

WashIndex::Builder::Builder(WashIndex &index, const DatumReader &reader)
    : m_index(index)
    , m_files(index.m_files)
    , m_scans(m_files.size())
    , m_runOfDate(m_files.size())
{
    m_daysOfTexts.reserve(m_files.size());
    for (const std::unique_ptr<CounterFile> &file : m_files)
        m_daysOfTexts.emplace_back(file->store, reader);
}

void WashIndex::Builder::scanFiles()
{
    forEachTwoAtATime(m_files.size(), [this](std::size_t at) { scanFile(std::uint16_t(at)); });
}

void WashIndex::Builder::scanFile(std::uint16_t f)
{
    const Zapisi &store = m_files[f]->store;
    DayOfText &dayOf = m_daysOfTexts[f];
    FileScan &scan = m_scans[f];
    scan.washesOfDate.assign(store.textCount() + 1, 0);
    scan.firstByPlate.assign(store.plateCount() + 1, TextPool::Empty);
    BulkVector<CardRef> &cards = m_index.m_cards[f];
    cards.resize(store.plateCount() + 1);
    for (Zapisi::Slot slot = 1; slot <= store.lastSlot(); ++slot) {
        const auto &ids = store.idsAt(slot);
        if (ids.date == TextPool::Empty) {
            scan.cardRecords += ids.plate != TextPool::Empty;
            cards[ids.plate] = {f, slot}; // the latest card of the car
            continue;
        }
        const std::int32_t day = dayOf(ids.date);
        if (day == Unread) {
            scan.unreadable.push_back({0, f, slot});
            continue;
        }
        ++scan.washesOfDate[ids.date];
        TextPool::Id &first = scan.firstByPlate[ids.plate];
        if (first == TextPool::Empty || day < dayOf(first))
            first = ids.date;
    }
    for (TextPool::Id date = 1; date < scan.washesOfDate.size(); ++date)
        if (scan.washesOfDate[date] > 0)
            scan.dated.push_back({dayOf(date), date});
    std::sort(scan.dated.begin(), scan.dated.end(), [](const Dated &a, const Dated &b) { return a.day < b.day; });
    if (m_files.size() > 1) {
        scan.plateHashes.resize(store.plateCount());
        for (Zapisi::PlateId plate = 1; plate < store.plateCount(); ++plate)
            scan.plateHashes[plate] = CarsByPlate::hashOf(store.plateText(plate));
    }
}

void WashIndex::Builder::makeRuns()
{
    std::vector<Run> runs; // by file, then day
    std::vector<std::uint32_t> washesInRun;
    for (std::uint16_t f = 0; f < m_files.size(); ++f) {
        const FileScan &scan = m_scans[f];
        m_index.m_cardRecords += scan.cardRecords;
        m_index.m_unreadable.insert(m_index.m_unreadable.end(), scan.unreadable.begin(), scan.unreadable.end());

        // A file's runs: one a day, however many texts the day is written as.
        m_runOfDate[f].resize(scan.washesOfDate.size());
        for (const Dated &text : scan.dated) {
            if (runs.empty() || runs.back().day != text.day || runs.back().file != f) {
                runs.push_back({text.day, f, 0, 0});
                washesInRun.push_back(0);
            }
            m_runOfDate[f][text.date] = std::uint32_t(runs.size() - 1);
            washesInRun.back() += scan.washesOfDate[text.date];
        }
    }

    // The runs by day, then file; each one's place in m_slots.
    std::vector<std::uint32_t> order(runs.size());
    for (std::uint32_t r = 0; r < order.size(); ++r)
        order[r] = r;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return runs[a].day < runs[b].day; });
    m_placeOf.resize(runs.size());
    m_next.resize(runs.size());
    std::uint32_t at = 0;
    m_index.m_runs.reserve(runs.size() + 1);
    for (const std::uint32_t r : order) {
        m_placeOf[r] = std::uint32_t(m_index.m_runs.size());
        m_index.m_runs.push_back({runs[r].day, runs[r].file, at, 0});
        m_next[r] = at;
        at += washesInRun[r];
    }
    m_index.m_runs.push_back({NoDay, 0, at, 0});
}

void WashIndex::Builder::countNewCars()
{
    if (m_files.size() == 1)
        countNewCarsOfOneFile();
    else
        countNewCarsOfSeveralFiles();
    // From counts a run to the cars of the runs before it.
    std::uint32_t newCars = 0;
    for (Run &run : m_index.m_runs)
        newCars += std::exchange(run.newCarsBefore, newCars);
}

void WashIndex::Builder::countNewCarsOfOneFile()
{
    // A file's plate ids are its cars: nothing to match across files.
    const ShortBulkVector<TextPool::Id> &firstWashes = m_scans.front().firstByPlate;
    for (Zapisi::PlateId plate = 1; plate < m_files.front()->store.plateCount(); ++plate)
        if (firstWashes[plate] != TextPool::Empty)
            countNewCar(0, firstWashes[plate]);
}

void WashIndex::Builder::countNewCarsOfSeveralFiles()
{
    // Several files' cars are matched by plate text. The matching's room
    // is freed on return, before m_slots takes its own: both at once were
    // the report's peak.
    struct Car
    {
        std::uint16_t firstWashFile = 0;
        TextPool::Id firstWashDate = TextPool::Empty;
        CardRef card;
    };
    std::size_t plates = 0;
    for (const std::unique_ptr<CounterFile> &file : m_files)
        plates += file->store.plateCount();
    CarsByPlate carOfPlate(m_files, plates);
    constexpr Zapisi::PlateId SlotsAhead = 16; // plates whose slot is asked for ahead of their lookup
    ShortBulkVector<Car> cars; // over all files
    cars.reserve(plates);
    std::vector<ShortBulkVector<std::uint32_t>> carOf(m_files.size()); // by file, then plate id
    for (std::uint16_t f = 0; f < m_files.size(); ++f) {
        const Zapisi &store = m_files[f]->store;
        const FileScan &scan = m_scans[f];
        const BulkVector<CardRef> &cards = m_index.m_cards[f];
        carOf[f].assign(store.plateCount(), NoCar);
        for (Zapisi::PlateId plate = 1; plate < store.plateCount(); ++plate) {
            if (plate + SlotsAhead < store.plateCount())
                carOfPlate.prefetchSlot(scan.plateHashes[plate + SlotsAhead]);
            const TextPool::Id firstWash = scan.firstByPlate[plate];
            if (firstWash == TextPool::Empty && cards[plate].slot == 0)
                continue;
            const std::uint32_t number = carOfPlate.numberOf(f, plate, scan.plateHashes[plate]);
            if (number == cars.size())
                cars.emplace_back();
            carOf[f][plate] = number;
            Car &car = cars[number];
            if (firstWash != TextPool::Empty
                && (car.firstWashDate == TextPool::Empty
                    || m_daysOfTexts[f](firstWash) < m_daysOfTexts[car.firstWashFile](car.firstWashDate))) {
                car.firstWashFile = f;
                car.firstWashDate = firstWash;
            }
            if (car.card.slot == 0)
                car.card = cards[plate];
        }
    }

    // A car without a card in a file takes the one of another file.
    for (std::uint16_t f = 0; f < m_files.size(); ++f) {
        const Zapisi &store = m_files[f]->store;
        for (Zapisi::PlateId plate = 1; plate < store.plateCount(); ++plate)
            if (m_index.m_cards[f][plate].slot == 0 && carOf[f][plate] != NoCar)
                m_index.m_cards[f][plate] = cars[carOf[f][plate]].card;
    }

    for (const Car &car : cars)
        if (car.firstWashDate != TextPool::Empty)
            countNewCar(car.firstWashFile, car.firstWashDate);
}

void WashIndex::Builder::placeSlots()
{
    m_scans = {}; // their room goes before m_slots takes its own
    m_index.m_slots.resize(m_index.m_runs.back().first);
    // A file's runs are its own, and so are their places in m_slots.
    forEachTwoAtATime(m_files.size(), [this](std::size_t f) {
        const Zapisi &store = m_files[f]->store;
        const ShortBulkVector<std::uint32_t> &runOf = m_runOfDate[f];
        DayOfText &dayOf = m_daysOfTexts[f];
        BulkVector<Zapisi::Slot> &washSlots = m_index.m_slots;
        for (Zapisi::Slot slot = 1; slot <= store.lastSlot(); ++slot) {
            const TextPool::Id date = store.idsAt(slot).date;
            if (date != TextPool::Empty && dayOf(date) != Unread)
                washSlots[m_next[runOf[date]]++] = slot;
        }
    });
}

QStringView WashIndex::field(const Wash &wash, Field field) const
{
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
    if (own != TextPool::Empty || !fromCardWhenEmpty(field))
        return {wash.file, own};
    const CardRef card = m_cards[wash.file][ids.plate];
    if (card.slot == 0)
        return {wash.file, own};
    const Zapisi &cards = m_files[card.file]->store;
    return {card.file, cards.combo(cards.idsAt(card.slot).combo)[combinedIndex(field)]};
}

std::optional<ComboPool::Id> WashIndex::ownCombo(const Wash &wash) const
{
    const Zapisi &own = store(wash);
    const ComboPool::Id combo = own.idsAt(wash.slot).combo;
    const ComboPool::Combo &texts = own.combo(combo);
    for (const Field field : CombinedFields)
        if (texts[combinedIndex(field)] == TextPool::Empty && fromCardWhenEmpty(field))
            return std::nullopt;
    return combo;
}

std::pair<const WashIndex::Run *, const WashIndex::Run *> WashIndex::runsBetween(QDate from, QDate to) const
{
    const Run *const days = m_runs.data();
    const Run *const daysEnd = days + m_runs.size() - 1; // the last run only ends the others
    const Run *const first = std::lower_bound(days, daysEnd, from.toJulianDay(),
                                              [](const Run &run, qint64 day) { return run.day < day; });
    const Run *const last = std::upper_bound(first, daysEnd, to.toJulianDay(),
                                             [](qint64 day, const Run &run) { return day < run.day; });
    return {first, last};
}

WashIndex::Washes WashIndex::between(QDate from, QDate to) const
{
    const auto [first, last] = runsBetween(from, to);
    return {Washes::iterator(first, m_slots.data()), Washes::iterator(last, m_slots.data())};
}

std::size_t WashIndex::newCardsBetween(QDate from, QDate to) const
{
    const auto [first, last] = runsBetween(from, to);
    return last->newCarsBefore - first->newCarsBefore;
}

QDate WashIndex::firstDay() const
{
    return m_slots.empty() ? QDate() : QDate::fromJulianDay(m_runs.front().day);
}

QDate WashIndex::lastDay() const
{
    return m_slots.empty() ? QDate() : QDate::fromJulianDay(m_runs[m_runs.size() - 2].day);
}
