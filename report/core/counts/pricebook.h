#pragma once

#include "report/core/index/washindex.h"
#include "report/core/input/pricelist.h"

#include <QHash>

#include <cstdint>
#include <optional>
#include <vector>

// The price list made for lookups: each service (folded) to its prices by
// day, so that a wash is priced by the price of the latest day on or before
// its own.
class PriceBook
{
public:
    explicit PriceBook(const PriceList &list);

    struct Dated
    {
        std::int32_t from; // Julian day; Always for a price without a day
        Para price;
    };
    using History = std::vector<Dated>; // by day
    static constexpr std::int32_t Always = std::numeric_limits<std::int32_t>::min();

    bool isEmpty() const { return m_histories.isEmpty(); }
    // Null when the list has no price of the service at all.
    const History *history(QStringView service) const;
    static std::optional<Para> priceOn(const History &history, std::int32_t day);
    std::optional<Para> price(QStringView service, QDate day) const;
    // A worker's share in hundredths of a percent: their own, else everyone's,
    // else none.
    qint64 share(QStringView worker) const;

private:
    QHash<QString, History> m_histories;
    QHash<QString, qint64> m_shares;
    qint64 m_everyonesShare = 0;
};

// Prices the washes of an index: each service text is folded and looked up
// once a file, not once a wash.
class WashPrices
{
public:
    WashPrices(const WashIndex &index, const PriceBook &book);
    std::optional<Para> of(const WashIndex::Wash &wash) const;

private:
    const WashIndex &m_index;
    std::vector<std::vector<const PriceBook::History *>> m_byCombo; // by file, then combination
};
