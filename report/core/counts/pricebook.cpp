/*
 * Prepares the price list for lookups by folded name and by day. PriceBook sorts each service's
 * prices by their first day, which the binary search in priceOn relies on. WashPrices resolves the
 * combinations of each file to their service's prices up front, so that pricing a wash touches no
 * text.
 */
#include "report/core/counts/pricebook.h"

#include "report/core/serbian/textfold.h"

#include <algorithm>

PriceBook::PriceBook(const PriceList &list)
{
    for (const PriceList::Price &row : list.prices)
        m_histories[foldedName(row.service)].push_back(
            {row.from.isValid() ? std::int32_t(row.from.toJulianDay()) : Always, row.price});
    // Always is the smallest value, so a price without a day sorts first and holds until the first
    // dated one.
    for (History &history : m_histories)
        std::sort(history.begin(), history.end(), [](const Dated &a, const Dated &b) { return a.from < b.from; });
    for (const PriceList::Share &row : list.workerShares)
        m_shares.insert(foldedName(row.worker), row.percent);
    m_everyonesShare = list.everyonesShare.value_or(0);
}

const PriceBook::History *PriceBook::history(QStringView service) const
{
    const auto found = m_histories.constFind(foldedName(service));
    return found == m_histories.cend() ? nullptr : &*found;
}

std::optional<Para> PriceBook::priceOn(const History &history, std::int32_t day)
{
    // Finds the first price that starts after the day and takes the one before it. With 500 from
    // Always and 600 from day 100, day 99 gives 500 and day 100 gives 600.
    const auto after = std::upper_bound(history.begin(), history.end(), day,
                                        [](std::int32_t d, const Dated &dated) { return d < dated.from; });
    if (after == history.begin())
        return std::nullopt;
    return std::prev(after)->price;
}

std::optional<Para> PriceBook::price(QStringView service, QDate day) const
{
    const History *found = day.isValid() ? history(service) : nullptr;
    return found ? priceOn(*found, std::int32_t(day.toJulianDay())) : std::nullopt;
}

qint64 PriceBook::share(QStringView worker) const
{
    // A worker's own share of 0 is kept: everyone's share stands in only where there is no entry.
    return m_shares.value(foldedName(worker), m_everyonesShare);
}

// Keeps a reference to the index and pointers into the book, so both must outlive it and stay
// unchanged.
WashPrices::WashPrices(const WashIndex &index, const PriceBook &book)
    : m_index(index)
{
    for (const auto &file : index.files()) {
        const Zapisi &store = file->store;
        std::vector<const PriceBook::History *> &histories = m_byCombo.emplace_back(store.comboCount(), nullptr);
        QHash<TextPool::Id, const PriceBook::History *> byService;
        for (ComboPool::Id combo = 0; combo < store.comboCount(); ++combo) {
            const TextPool::Id service = store.combo(combo)[combinedIndex(Field::Usluga)];
            const auto known = byService.constFind(service);
            // A service without prices is remembered too, as null, and not looked up again for
            // this file.
            histories[combo] = known != byService.cend() ? *known : byService.insert(service, book.history(store.text(service))).value();
        }
    }
}

std::optional<Para> WashPrices::of(const WashIndex::Wash &wash) const
{
    const PriceBook::History *history = m_byCombo[wash.file][m_index.store(wash).idsAt(wash.slot).combo];
    return history ? PriceBook::priceOn(*history, wash.day) : std::nullopt;
}
