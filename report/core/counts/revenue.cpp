/*
 * Sums a period's revenue by file, day, worker, service and worker with service, and counts the
 * washes without a price. Washes are first summed by their combination in each file, so texts are
 * fetched and folded once a combination; those sums are then merged across files under folded
 * names. The merged rows come out of hashes in no fixed order, so each table is sorted before it
 * is returned. Sums of money go through addMoney, which stops at the largest amount.
 */
#include "report/core/counts/revenue.h"

#include "report/core/input/counternames.h"
#include "report/core/serbian/textfold.h"

#include <algorithm>
#include <tuple>

namespace {

// Sums by folded name, keeping the first spelling met.
struct Sum
{
    // One text for a worker or a service, two for the pair, in the order of the key.
    QStringList shown;
    Para revenue = 0;
    std::uint64_t unpriced = 0;
};
template<class Key>
struct Sums
{
    QHash<Key, Sum> byKey;
    void add(const Key &key, const QStringList &shown, Para amount, std::uint64_t unpriced)
    {
        // Only the first call for a key stores `shown`; later spellings add to the amounts alone.
        auto found = byKey.find(key);
        if (found == byKey.end())
            found = byKey.insert(key, {shown});
        addMoney(found->revenue, amount);
        found->unpriced += unpriced;
    }
};

template<class Row>
void sortByRevenue(std::vector<Row> &rows, auto key)
{
    // Largest revenue first; the key settles equal amounts, which would otherwise follow the order
    // of the hash.
    std::sort(rows.begin(), rows.end(), [&key](const Row &a, const Row &b) {
        return a.revenue != b.revenue ? a.revenue > b.revenue : key(a) < key(b);
    });
}

struct ComboSum
{
    Para revenue = 0;
    std::uint64_t priced = 0;
    std::uint64_t unpriced = 0;
};

} // namespace

// Rounds half up; `percent` is in hundredths of a percent, up to 10000. For 12348 para at 12,5 %
// (1250): 1 * 1250, plus (2348 * 1250 + 5000) / 10000 = 294, makes 1544.
Para shareOf(Para revenue, qint64 percent)
{
    // In whole ten-thousandths and the rest, so that no product passes what
    // a Para holds: the share is at most the revenue.
    return revenue / 10000 * percent + (revenue % 10000 * percent + 5000) / 10000;
}

Para Revenue::ofDay(QDate day) const
{
    // The binary search relies on perDay being in day order. Days without a priced wash have no
    // row and give 0.
    const auto found = std::lower_bound(perDay.begin(), perDay.end(), day, [](const Day &row, QDate d) { return row.day < d; });
    return found != perDay.end() && found->day == day ? found->revenue : 0;
}

Revenue revenueOf(const WashIndex &index, QDate from, QDate to, const PriceBook &book)
{
    Revenue revenue;
    const WashPrices prices(index, book);
    const auto &files = index.files();
    revenue.perFile.assign(files.size(), 0);

    // Summed by the store's combinations first; texts only for what was summed.
    std::vector<std::vector<ComboSum>> byCombo(files.size());
    for (std::size_t f = 0; f < files.size(); ++f)
        byCombo[f].resize(files[f]->store.comboCount());
    for (const WashIndex::Wash &wash : index.between(from, to)) {
        ComboSum &sum = byCombo[wash.file][index.store(wash).idsAt(wash.slot).combo];
        const std::optional<Para> price = prices.of(wash);
        // An unpriced wash is only counted: it adds no revenue and makes no row in perDay.
        if (!price) {
            ++sum.unpriced;
            continue;
        }
        addMoney(sum.revenue, *price);
        ++sum.priced;
        addMoney(revenue.perFile[wash.file], *price);
        // Washes come in day order, so each day is added once, at the end.
        const QDate day = QDate::fromJulianDay(wash.day);
        if (revenue.perDay.empty() || revenue.perDay.back().day != day)
            revenue.perDay.push_back({day, 0});
        addMoney(revenue.perDay.back().revenue, *price);
    }

    Sums<QString> workers;
    Sums<QString> services;
    Sums<std::pair<QString, QString>> both;
    std::vector<Sums<QString>> fileWorkers(files.size());
    QHash<QString, std::pair<QString, std::uint64_t>> unpriced;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const Zapisi &store = files[f]->store;
        for (ComboPool::Id combo = 0; combo < byCombo[f].size(); ++combo) {
            const ComboSum &sum = byCombo[f][combo];
            // The store's combinations cover the whole file; those with no wash in the period must
            // not become rows of zeros.
            if (sum.priced == 0 && sum.unpriced == 0)
                continue;
            const QString worker = store.text(store.combo(combo)[combinedIndex(Field::Radnik)]).toString();
            const QString service = store.text(store.combo(combo)[combinedIndex(Field::Usluga)]).toString();
            const QString workerKey = foldedName(worker);
            const QString serviceKey = foldedName(service);
            // Grouped by folded service, so two spellings of one service make a single row, shown
            // as first met.
            if (sum.unpriced > 0) {
                auto found = unpriced.find(serviceKey);
                if (found == unpriced.end())
                    found = unpriced.insert(serviceKey, {service, 0});
                found->second += sum.unpriced;
                revenue.unpricedWashes += sum.unpriced;
            }
            workers.add(workerKey, {worker}, sum.revenue, sum.unpriced);
            services.add(serviceKey, {service}, sum.revenue, sum.unpriced);
            both.add({workerKey, serviceKey}, {worker, service}, sum.revenue, sum.unpriced);
            if (files.size() > 1) // of one file, perWorker says it all
                fileWorkers[f].add(workerKey, {worker}, sum.revenue, sum.unpriced);
        }
    }
    for (const Sum &sum : std::as_const(workers.byKey)) {
        const QString &name = sum.shown.constFirst();
        // The share is taken of the worker's merged revenue, so it is rounded once and not once a
        // file.
        const qint64 percent = book.share(name);
        revenue.perWorker.push_back({name, sum.revenue, percent, shareOf(sum.revenue, percent), sum.unpriced});
    }
    for (const Sum &sum : std::as_const(services.byKey))
        revenue.perService.push_back({sum.shown.constFirst(), sum.revenue, sum.unpriced});
    for (const Sum &sum : std::as_const(both.byKey))
        revenue.perWorkerService.push_back({sum.shown[0], sum.shown[1], sum.revenue, sum.unpriced});
    for (auto it = unpriced.cbegin(); it != unpriced.cend(); ++it)
        revenue.unpriced.push_back({it->first, it->second});
    const QStringList counters = counterNames(index);
    // Sorted file by file and then appended, so the rows stay grouped by counter in file order.
    // With a single file nothing was added above and perFileWorker stays empty.
    for (std::uint16_t f = 0; f < fileWorkers.size(); ++f) {
        std::vector<Revenue::FileWorker> rows;
        for (const Sum &sum : std::as_const(fileWorkers[f].byKey))
            rows.push_back({counters[f], sum.shown.constFirst(), sum.revenue, sum.unpriced});
        sortByRevenue(rows, [](const Revenue::FileWorker &row) { return row.worker; });
        revenue.perFileWorker.insert(revenue.perFileWorker.end(), rows.begin(), rows.end());
    }
    sortByRevenue(revenue.perWorker, [](const Revenue::Worker &row) { return row.name; });
    sortByRevenue(revenue.perService, [](const Revenue::Service &row) { return row.name; });
    // The tie refers to the texts of the row being compared, so no strings are copied; equal
    // revenue is ordered by worker, then service.
    sortByRevenue(revenue.perWorkerService, [](const Revenue::WorkerService &row) { return std::tie(row.worker, row.service); });
    // Services with the most unpriced washes come first, equal counts by name.
    std::sort(revenue.unpriced.begin(), revenue.unpriced.end(), [](const Revenue::Unpriced &a, const Revenue::Unpriced &b) {
        return a.washes != b.washes ? a.washes > b.washes : a.service < b.service;
    });
    // Each priced wash was added to exactly one file, so the files add up to the total.
    for (const Para amount : revenue.perFile)
        addMoney(revenue.total, amount);
    return revenue;
}
