#include "report/core/counts/revenue.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/days.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {


// Pranje 1.000,00, and 1.200,50 from the 3rd, written as the counter would
// not: other case, blanks. Usisavanje only from the 3rd, so the one on the
// 2nd has no price. Everyone's share 40 %, Jovan's own 50 %.
PriceList earlyDecemberPrices()
{
    PriceList list{{{u"pranje "_qs, 100000, {}}, {u"PRANJE"_qs, 120050, Dec3}, {u"Usisavanje"_qs, 50000, Dec3}}, 4000, {{u"jovan"_qs, 5000}}};
    return list;
}

// In 1 to 5 December, counted by hand: the 1st Marko and Jovan Pranje
// 1.000,00 each; the 2nd Marko Usisavanje, no price; the 3rd Jovan and Marko
// Pranje 1.200,50 each; the 5th Marko Pranje 1.200,50.
TEST(Revenue, OfTheFixtureAsCountedByHand)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    const Revenue revenue = revenueOf(index, Dec1, Dec5, PriceBook(earlyDecemberPrices()));

    EXPECT_EQ(revenue.total, 560150);
    std::vector<Para> days;
    for (QDate day = Dec1; day <= Dec5; day = day.addDays(1))
        days.push_back(revenue.ofDay(day));
    EXPECT_EQ(days, (std::vector<Para>{200000, 0, 240100, 0, 120050}));
    EXPECT_EQ(revenue.perDay.size(), 3u); // only the days with priced washes
    EXPECT_EQ(revenue.perFile, (std::vector<Para>{560150}));

    // Marko's revenue lacks his Usisavanje of the 2nd, which each of his rows counts.
    std::vector<std::tuple<QString, Para, qint64, Para, std::uint64_t>> workers;
    for (const Revenue::Worker &row : revenue.perWorker)
        workers.emplace_back(row.name, row.revenue, row.percent, row.share, row.unpricedWashes);
    EXPECT_EQ(workers, (std::vector<std::tuple<QString, Para, qint64, Para, std::uint64_t>>{
                           {u"Marko"_qs, 340100, 4000, 136040, 1}, {u"Jovan"_qs, 220050, 5000, 110025, 0}}));

    std::vector<std::tuple<QString, Para, std::uint64_t>> services;
    for (const Revenue::Service &row : revenue.perService)
        services.emplace_back(row.name, row.revenue, row.unpricedWashes);
    EXPECT_EQ(services, (std::vector<std::tuple<QString, Para, std::uint64_t>>{{u"Pranje"_qs, 560150, 0},
                                                                               {u"Usisavanje"_qs, 0, 1}}));
    std::vector<std::tuple<QString, QString, Para, std::uint64_t>> both;
    for (const Revenue::WorkerService &row : revenue.perWorkerService)
        both.emplace_back(row.worker, row.service, row.revenue, row.unpricedWashes);
    EXPECT_EQ(both, (std::vector<std::tuple<QString, QString, Para, std::uint64_t>>{{u"Marko"_qs, u"Pranje"_qs, 340100, 0},
                                                                                   {u"Jovan"_qs, u"Pranje"_qs, 220050, 0},
                                                                                   {u"Marko"_qs, u"Usisavanje"_qs, 0, 1}}));

    EXPECT_EQ(revenue.unpricedWashes, 1u);
    ASSERT_EQ(revenue.unpriced.size(), 1u);
    EXPECT_EQ(revenue.unpriced[0].service, u"Usisavanje");
    EXPECT_EQ(revenue.unpriced[0].washes, 1u);
}

TEST(Revenue, ListsEveryServiceWithoutAPriceAndSumsTheRestByFile)
{
    CounterFiles files;
    const QString first = files.write(u"kasa1.txt"_qs, EarlyDecember);
    const QString second = files.write(u"kasa2.txt"_qs, SecondCounter);
    const WashIndex index = indexOf({first, second});
    const Revenue revenue = revenueOf(index, Dec1, Dec5, PriceBook(PriceList{{{u"Usisavanje"_qs, 50000, {}}}, {}, {}}));

    EXPECT_EQ(revenue.total, 50000);
    EXPECT_EQ(revenue.perFile, (std::vector<Para>{50000, 0}));
    EXPECT_EQ(revenue.unpricedWashes, 7u);
    ASSERT_EQ(revenue.unpriced.size(), 1u);
    EXPECT_EQ(revenue.unpriced[0].service, u"Pranje"); // of both files, as one
    EXPECT_EQ(revenue.unpriced[0].washes, 7u);
    ASSERT_EQ(revenue.perWorker.size(), 3u); // Jovan and Petar with unpriced washes alone
    EXPECT_EQ(revenue.perWorker[0].name, u"Marko");
    EXPECT_EQ(revenue.perWorker[0].share, 0); // no share set
    EXPECT_EQ(revenue.perWorker[0].unpricedWashes, 3u);
}

TEST(Revenue, OfAnEmptyListIsNothingAndEveryWashUnpriced)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    const Revenue revenue = revenueOf(index, Dec1, Dec5, PriceBook(PriceList{}));
    EXPECT_EQ(revenue.total, 0);
    EXPECT_EQ(revenue.unpricedWashes, 6u);
    std::vector<std::pair<QString, std::uint64_t>> workers;
    for (const Revenue::Worker &row : revenue.perWorker)
        workers.emplace_back(row.name, row.revenue == 0 ? row.unpricedWashes : 0);
    std::sort(workers.begin(), workers.end());
    EXPECT_EQ(workers, (std::vector<std::pair<QString, std::uint64_t>>{{u"Jovan"_qs, 2}, {u"Marko"_qs, 4}}));
}

TEST(Revenue, ShareIsRoundedToTheNearestPara)
{
    EXPECT_EQ(shareOf(100, 3333), 33);  // 33,33 para
    EXPECT_EQ(shareOf(150, 3333), 50);  // 49,995 para, a half up
    EXPECT_EQ(shareOf(99999999999, 10000), 99999999999);
    // Where the revenue times the percent would pass what a Para holds.
    EXPECT_EQ(shareOf(999999999990000, 10000), 999999999990000);
    EXPECT_EQ(shareOf(std::numeric_limits<Para>::max(), 10000), std::numeric_limits<Para>::max());
    EXPECT_EQ(shareOf(std::numeric_limits<Para>::max(), 5000), std::numeric_limits<Para>::max() / 2 + 1);
}

// 10 000 washes at the highest price a list takes, everyone's share 100 %.
TEST(Revenue, OfTheHighestPricesIsExactAndShareIsTheWhole)
{
    std::vector<Zapis> records{Golf};
    for (int w = 0; w < 10000; ++w)
        records.push_back(wash(Golf, "Marko", "Pranje", "1.12.2026."));
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, records)});
    const Para highest = *readPrice(u"999.999.999,99").hundredths;
    const Revenue revenue = revenueOf(index, Dec1, Dec1, PriceBook(PriceList{{{u"Pranje"_qs, highest, {}}}, 10000, {}}));
    EXPECT_EQ(revenue.total, 10000 * highest);
    ASSERT_EQ(revenue.perWorker.size(), 1u);
    EXPECT_EQ(revenue.perWorker[0].share, 10000 * highest);
    EXPECT_EQ(moneyText(revenue.perWorker[0].share), u"9.999.999.999.900,00 din");
}

} // namespace
