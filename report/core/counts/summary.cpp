#include "report/core/counts/summary.h"

#include "report/core/input/counternames.h"
#include "report/core/serbian/serbian.h"
#include "report/core/serbian/textfold.h"

#include <QHash>

#include <algorithm>

namespace {

// Most washes first, then in Serbian alphabetical order of the names.
template<class Row>
void sortByWashes(std::vector<Row> &rows, auto... names)
{
    std::sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        if (a.washes != b.washes)
            return a.washes > b.washes;
        for (const auto name : {names...})
            if (const int order = compareNames(a.*name, b.*name); order != 0)
                return order < 0;
        return false;
    });
}

// Names typed by hand, counted as one when they differ only in case and
// blanks, and shown in the spelling of most washes.
class Names
{
public:
    // The name's key; adds the washes to it and to its spelling.
    QString add(const QString &spelling, std::uint64_t washes)
    {
        QString key = foldedName(spelling);
        Name &name = m_names[key];
        name.washes += washes;
        name.spellings[spelling] += washes;
        return key;
    }
    QString shown(const QString &key) const
    {
        const QHash<QString, std::uint64_t> &spellings = m_names[key].spellings;
        auto best = spellings.begin();
        for (auto it = spellings.begin(); it != spellings.end(); ++it)
            if (it.value() > best.value() || (it.value() == best.value() && compareNames(it.key(), best.key()) < 0))
                best = it;
        return best.key();
    }
    std::vector<Summary::Named> rows() const
    {
        std::vector<Summary::Named> rows;
        for (auto it = m_names.begin(); it != m_names.end(); ++it)
            rows.push_back({shown(it.key()), it.value().washes});
        sortByWashes(rows, &Summary::Named::name);
        return rows;
    }

private:
    struct Name
    {
        std::uint64_t washes = 0;
        QHash<QString, std::uint64_t> spellings;
    };
    QHash<QString, Name> m_names; // by key
};

// A car's washes in the period, over all files.
struct CarCount
{
    std::uint64_t washes = 0;
    std::int32_t lastDay = 0;
    std::uint16_t file = 0; // where its last wash is
    Zapisi::Slot lastSlot = 0;
};

// The washes of a period counted by the store's ids, file by file.
struct IdCounts
{
    std::vector<std::vector<std::uint64_t>> byCombo; // by file, then combination
    std::vector<std::vector<CarCount>> byPlate;      // by file, then plate id
};

// Counts `washes` by ids, and into the summary's files and days as they come.
IdCounts countByIds(const WashIndex &index, const WashIndex::Washes &washes, Summary &summary)
{
    const auto &files = index.files();
    IdCounts counts;
    for (const std::unique_ptr<CounterFile> &file : files) {
        counts.byCombo.emplace_back(file->store.comboCount());
        counts.byPlate.emplace_back(file->store.plateCount());
        summary.perFile.push_back({file->path, 0});
    }
    for (const WashIndex::Wash &wash : washes) {
        const auto &ids = index.store(wash).idsAt(wash.slot);
        ++counts.byCombo[wash.file][ids.combo];
        CarCount &car = counts.byPlate[wash.file][ids.plate];
        ++car.washes;
        car.lastDay = wash.day; // washes come by day, so the last one seen is the last
        car.lastSlot = wash.slot;
        ++summary.perFile[wash.file].washes;
        // Washes come by day: a day's row is made at its first wash, so a
        // period of any length costs only its days with washes.
        if (summary.perDay.empty() || summary.perDay.back().day.toJulianDay() != wash.day)
            summary.perDay.push_back({QDate::fromJulianDay(wash.day), 0});
        ++summary.perDay.back().washes;
    }
    return counts;
}

// The summary's workers, services and both, from the counts by combination.
void countNames(const WashIndex &index, const std::vector<std::vector<std::uint64_t>> &byCombo, Summary &summary)
{
    Names workers;
    Names services;
    QHash<std::pair<QString, QString>, std::uint64_t> perWorkerService; // by keys
    std::vector<QHash<QString, std::uint64_t>> perFileWorker(byCombo.size()); // by file, then key
    for (std::uint16_t f = 0; f < byCombo.size(); ++f) {
        const Zapisi &store = index.files()[f]->store;
        for (ComboPool::Id combo = 0; combo < byCombo[f].size(); ++combo) {
            const std::uint64_t count = byCombo[f][combo];
            if (count == 0)
                continue;
            const ComboPool::Combo &texts = store.combo(combo);
            const QString worker = workers.add(store.text(texts[combinedIndex(Field::Radnik)]).toString(), count);
            const QString service = services.add(store.text(texts[combinedIndex(Field::Usluga)]).toString(), count);
            perWorkerService[{worker, service}] += count;
            if (byCombo.size() > 1) // of one file, perWorker says it all
                perFileWorker[f][worker] += count;
        }
    }
    summary.perWorker = workers.rows();
    summary.perService = services.rows();
    for (auto it = perWorkerService.begin(); it != perWorkerService.end(); ++it)
        summary.perWorkerService.push_back({workers.shown(it.key().first), services.shown(it.key().second), it.value()});
    sortByWashes(summary.perWorkerService, &Summary::WorkerService::worker, &Summary::WorkerService::service);
    const QStringList counters = counterNames(index);
    for (std::uint16_t f = 0; f < perFileWorker.size(); ++f) {
        std::vector<Summary::FileWorker> rows;
        for (auto it = perFileWorker[f].cbegin(); it != perFileWorker[f].cend(); ++it)
            rows.push_back({counters[f], workers.shown(it.key()), it.value()});
        sortByWashes(rows, &Summary::FileWorker::worker);
        summary.perFileWorker.insert(summary.perFileWorker.end(), rows.begin(), rows.end());
    }
}

// The cars washed, by plate text over all files, from the counts by plate id.
QHash<QString, CarCount> carsByPlate(const WashIndex &index, const std::vector<std::vector<CarCount>> &byPlate)
{
    QHash<QString, CarCount> cars;
    for (std::uint16_t f = 0; f < byPlate.size(); ++f) {
        const Zapisi &store = index.files()[f]->store;
        for (Zapisi::PlateId plate = 0; plate < byPlate[f].size(); ++plate) {
            const CarCount &count = byPlate[f][plate];
            if (count.washes == 0)
                continue;
            CarCount &car = cars[store.plateText(plate).toString()];
            car.washes += count.washes;
            if (car.washes == count.washes || count.lastDay >= car.lastDay)
                car = {car.washes, count.lastDay, f, count.lastSlot};
        }
    }
    return cars;
}

// The Summary::TopCars cars with the most washes, with the group and model
// of their last wash.
std::vector<Summary::Car> topCars(const WashIndex &index, const QHash<QString, CarCount> &cars)
{
    std::vector<Summary::Car> ranked;
    ranked.reserve(std::size_t(cars.size()));
    for (auto it = cars.begin(); it != cars.end(); ++it)
        ranked.push_back({it.key(), {}, {}, it.value().washes, QDate::fromJulianDay(it.value().lastDay)});
    const std::size_t top = std::min(Summary::TopCars, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + top, ranked.end(), [](const Summary::Car &a, const Summary::Car &b) {
        return a.washes != b.washes ? a.washes > b.washes : compareNames(a.plate, b.plate) < 0;
    });
    ranked.resize(top);
    for (Summary::Car &car : ranked) {
        const CarCount &count = *cars.constFind(car.plate);
        const WashIndex::Wash last{count.lastDay, count.file, count.lastSlot};
        car.model = index.field(last, Field::Model).toString();
        car.group = index.field(last, Field::Grupa).toString();
    }
    return ranked;
}

} // namespace

Summary summarize(const WashIndex &index, QDate from, QDate to)
{
    Summary summary;
    summary.from = from;
    summary.to = to;
    const WashIndex::Washes washes = index.between(from, to);
    summary.washes = washes.size();
    summary.newCards = index.newCardsBetween(from, to);
    // Count by the store's ids first, file by file; texts only for what was counted.
    const IdCounts counts = countByIds(index, washes, summary);
    countNames(index, counts.byCombo, summary);
    const QHash<QString, CarCount> cars = carsByPlate(index, counts.byPlate);
    summary.cars = std::uint64_t(cars.size());
    summary.topCars = topCars(index, cars);
    return summary;
}
