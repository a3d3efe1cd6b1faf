/*
 * Counts a period's washes by file, day, worker, service and car. The counting runs first over
 * arrays indexed by each store's own ids; the ids are then turned into texts and merged across
 * files, because an id has a meaning only within its own store. The merged counts are sorted by
 * washes, and the top cars get their model and group from the record of their last wash. The step
 * that finds a car's last wash relies on the index giving washes in day order.
 */
#include "report/core/summary.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace {

template<class Row>
void sortByWashes(std::vector<Row> &rows, auto key)
{
    // Equal counts fall back on the key, since QHash iterates in no fixed order and ties could
    // otherwise change places from one run to the next.
    std::sort(rows.begin(), rows.end(), [&key](const Row &a, const Row &b) {
        return a.washes != b.washes ? a.washes > b.washes : key(a) < key(b);
    });
}

std::vector<Summary::Named> named(const QHash<QString, std::uint64_t> &counts)
{
    std::vector<Summary::Named> rows;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        rows.push_back({it.key(), it.value()});
    sortByWashes(rows, [](const Summary::Named &row) { return row.name; });
    return rows;
}

// A car's washes in the period, over all files.
struct CarCount
{
    std::uint64_t washes = 0;
    std::int32_t lastDay = 0;
    const Zapisi *store = nullptr; // where its last wash is
    Zapisi::Slot lastSlot = 0;
};

} // namespace

Summary summarize(const WashIndex &index, QDate from, QDate to)
{
    Summary summary;
    summary.from = from;
    summary.to = to;
    const std::span<const WashIndex::Wash> washes = index.between(from, to);
    summary.washes = washes.size();
    summary.newCards = index.newCardsBetween(from, to);

    // Count by the store's ids first, file by file; texts only for what was counted.
    const auto &files = index.files();
    std::vector<std::vector<std::uint64_t>> byCombo(files.size());
    std::vector<std::vector<CarCount>> byPlate(files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        byCombo[f].resize(files[f]->store.comboCount());
        byPlate[f].resize(files[f]->store.plateCount());
        // A file without a wash in the period still gets its row, so that wash.file can index
        // perFile directly.
        summary.perFile.push_back({files[f]->path, 0});
    }
    // Days without a wash get a row too, so a day's row is its distance from the first: with from
    // at day 100, day 103 is row 3. When to comes before from there are no rows, but between()
    // then gives no washes either.
    for (qint64 day = from.toJulianDay(); day <= to.toJulianDay(); ++day)
        summary.perDay.push_back({QDate::fromJulianDay(day), 0});
    for (const WashIndex::Wash &wash : washes) {
        const auto &ids = index.store(wash).idsAt(wash.slot);
        ++byCombo[wash.file][ids.combo];
        CarCount &car = byPlate[wash.file][ids.plate];
        ++car.washes;
        car.lastDay = wash.day; // washes come by day, so the last one seen is the last
        car.lastSlot = wash.slot;
        ++summary.perFile[wash.file].washes;
        ++summary.perDay[std::size_t(wash.day - from.toJulianDay())].washes;
    }

    QHash<QString, std::uint64_t> perWorker;
    QHash<QString, std::uint64_t> perService;
    QHash<std::pair<QString, QString>, std::uint64_t> perWorkerService;
    QHash<QString, CarCount> cars;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const Zapisi &store = files[f]->store;
        for (ComboPool::Id combo = 0; combo < byCombo[f].size(); ++combo) {
            // A combination the period does not use must not bring in a worker or service with a
            // count of 0.
            if (byCombo[f][combo] == 0)
                continue;
            const QString worker = store.text(store.combo(combo)[2]).toString();
            const QString service = store.text(store.combo(combo)[3]).toString();
            perWorker[worker] += byCombo[f][combo];
            perService[service] += byCombo[f][combo];
            perWorkerService[{worker, service}] += byCombo[f][combo];
        }
        for (Zapisi::PlateId plate = 0; plate < byPlate[f].size(); ++plate) {
            const CarCount &count = byPlate[f][plate];
            if (count.washes == 0)
                continue;
            CarCount &car = cars[store.plateText(plate).toString()];
            car.washes += count.washes;
            // The total already includes this file's washes and is carried over; what changes is
            // where the last wash is. On equal days the later file wins: 3 washes up to day 100 in
            // one file and 2 up to day 100 in the next make 5, with the second file's slot.
            if (!car.store || count.lastDay >= car.lastDay)
                car = {car.washes, count.lastDay, &store, count.lastSlot};
        }
    }
    summary.cars = std::uint64_t(cars.size());
    summary.perWorker = named(perWorker);
    summary.perService = named(perService);
    for (auto it = perWorkerService.begin(); it != perWorkerService.end(); ++it)
        summary.perWorkerService.push_back({it.key().first, it.key().second, it.value()});
    sortByWashes(summary.perWorkerService, [](const Summary::WorkerService &row) { return std::tie(row.worker, row.service); });

    std::vector<Summary::Car> ranked;
    ranked.reserve(std::size_t(cars.size()));
    for (auto it = cars.begin(); it != cars.end(); ++it)
        ranked.push_back({it.key(), {}, {}, it.value().washes, QDate::fromJulianDay(it.value().lastDay)});
    // Fewer cars than TopCars is possible, and the middle iterator of the partial sort must not
    // pass the end.
    const std::size_t top = std::min(Summary::TopCars, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + top, ranked.end(), [](const Summary::Car &a, const Summary::Car &b) {
        return a.washes != b.washes ? a.washes > b.washes : a.plate < b.plate;
    });
    ranked.resize(top);
    for (Summary::Car &car : ranked) {
        const CarCount &count = cars[car.plate];
        const Zapis last = count.store->at(count.lastSlot);
        car.model = last.Model;
        car.group = last.Grupa;
    }
    summary.topCars = std::move(ranked);
    return summary;
}
