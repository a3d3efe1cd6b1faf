/*
 * Builds the pay sheet in two passes. The first walks the period's washes in day order and adds
 * each to its worker's row for that day, with Workers finding the worker. The second names the
 * workers, looks up each one's share, and turns daily revenue into earnings and totals; it needs
 * the final names, since the share is looked up by name.
 */
#include "report/core/counts/paysheet.h"

#include "report/core/counts/revenue.h"
#include "report/core/serbian/serbian.h"
#include "report/core/serbian/textfold.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// Marks a combination whose worker has not been looked up yet.
constexpr std::uint32_t NoWorker = std::numeric_limits<std::uint32_t>::max();

// Each worker's rows, found by a wash's combination in its file: a worker's
// text is folded once a combination, not once a wash.
class Workers
{
public:
    explicit Workers(const WashIndex &index)
        : m_index(index)
    {
        for (const auto &file : index.files()) {
            m_byCombo.emplace_back(file->store.comboCount(), NoWorker);
            m_washesByCombo.emplace_back(file->store.comboCount(), 0);
        }
    }

    PaySheet::Worker &of(const WashIndex::Wash &wash)
    {
        const ComboPool::Id combo = m_index.store(wash).idsAt(wash.slot).combo;
        // Counted for unpriced washes too, since named() picks a spelling by the number of washes.
        ++m_washesByCombo[wash.file][combo];
        std::uint32_t &at = m_byCombo[wash.file][combo];
        if (at == NoWorker) {
            const QString key = foldedName(spelling(wash.file, combo));
            const auto known = m_byKey.constFind(key);
            // A new key gets the next free position, which equals the size of m_workers until the
            // row is added just below; a known key gives a smaller one.
            at = known != m_byKey.cend() ? *known : m_byKey.insert(key, std::uint32_t(m_workers.size())).value();
            if (at == m_workers.size())
                m_workers.emplace_back();
        }
        // The reference holds only until the next call, which may grow the vector and move its
        // rows.
        return m_workers[at];
    }

    // The workers, each named in the spelling of most washes.
    std::vector<PaySheet::Worker> named()
    {
        // Call once, after the last wash: the workers are moved out at the end. Combinations that
        // share a spelling have their washes added together.
        std::vector<QHash<QString, std::uint64_t>> spellings(m_workers.size());
        for (std::uint16_t file = 0; file < m_byCombo.size(); ++file)
            for (ComboPool::Id combo = 0; combo < m_byCombo[file].size(); ++combo)
                if (const std::uint32_t at = m_byCombo[file][combo]; at != NoWorker)
                    spellings[at][spelling(file, combo)] += m_washesByCombo[file][combo];
        for (std::size_t at = 0; at < m_workers.size(); ++at) {
            // There is at least one spelling, because a worker is made only for a combination that
            // a wash has. Equal counts go to the name first in order, so the result does not hang
            // on the order of the hash.
            auto best = spellings[at].cbegin();
            for (auto it = spellings[at].cbegin(); it != spellings[at].cend(); ++it)
                if (it.value() > best.value() || (it.value() == best.value() && compareNames(it.key(), best.key()) < 0))
                    best = it;
            m_workers[at].name = best.key();
        }
        return std::move(m_workers);
    }

private:
    QString spelling(std::uint16_t file, ComboPool::Id combo) const
    {
        const Zapisi &store = m_index.files()[file]->store;
        return store.text(store.combo(combo)[combinedIndex(Field::Radnik)]).toString();
    }

    const WashIndex &m_index;
    std::vector<std::vector<std::uint32_t>> m_byCombo;       // by file, then combination
    std::vector<std::vector<std::uint64_t>> m_washesByCombo; // likewise
    QHash<QString, std::uint32_t> m_byKey;
    std::vector<PaySheet::Worker> m_workers;
};

} // namespace

PaySheet paySheetOf(const WashIndex &index, QDate from, QDate to, const PriceBook &book)
{
    PaySheet sheet{from, to, {}};
    const WashPrices prices(index, book);
    Workers workers(index);
    for (const WashIndex::Wash &wash : index.between(from, to)) {
        PaySheet::Worker &worker = workers.of(wash);
        // Washes come by day: a worker's day is made at their first wash of it.
        const QDate day = QDate::fromJulianDay(wash.day);
        if (worker.days.empty() || worker.days.back().day != day)
            worker.days.push_back({day});
        PaySheet::Day &row = worker.days.back();
        ++row.washes;
        if (const std::optional<Para> price = prices.of(wash))
            addMoney(row.revenue, *price);
        else
            ++row.unpricedWashes;
    }

    sheet.workers = workers.named();
    for (PaySheet::Worker &worker : sheet.workers) {
        worker.percent = book.share(worker.name);
        for (PaySheet::Day &day : worker.days) {
            worker.washes += day.washes;
            worker.unpricedWashes += day.unpricedWashes;
            addMoney(worker.revenue, day.revenue);
            // Each day gets the growth of the rounded running share. At 40 % (4000), two days of
            // 101 para give shares of 40 and then 81, so the days earn 40 and 41; rounded apart
            // they would make only 80.
            const Para shareSoFar = shareOf(worker.revenue, worker.percent);
            day.earnings = shareSoFar - worker.earnings;
            worker.earnings = shareSoFar;
        }
    }
    std::sort(sheet.workers.begin(), sheet.workers.end(),
              [](const PaySheet::Worker &a, const PaySheet::Worker &b) { return compareNames(a.name, b.name) < 0; });
    return sheet;
}
