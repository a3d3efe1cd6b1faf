#include "report/core/counts/comparison.h"
#include "report/core/output/comparisonview.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/days.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct ChangeCase
{
    const char *name;
    double before;
    double now;
    QString text;
};

namespace {

// Pranje 1.000,00, from 3 December 2026 1.200,50; Usisavanje only from then.
const PriceList ComparedPrices{{{u"Pranje"_qs, 100000, {}}, {u"Pranje"_qs, 120050, Dec3}, {u"Usisavanje"_qs, 50000, Dec3}}, {}, {}};

// The fixture's 1 to 5 December 2026, whose 30 November holds one wash
// without a price, and two washes of 2 December 2025.
std::vector<Zapis> withAYearBefore()
{
    std::vector<Zapis> records = EarlyDecember;
    records.push_back(wash(Golf, "Marko", "Pranje", "2.12.2025."));
    records.push_back(wash(Astra, "Jovan", "Pranje", "2.12.2025."));
    return records;
}

TEST(Comparison, TakesThePeriodBeforeOfAsManyDaysAndTheSameDaysAYearBefore)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, withAYearBefore())});
    const PriceBook book(ComparedPrices);
    const Comparison compared = compareWithEarlier(index, Dec1, Dec5, &book);

    EXPECT_EQ(std::tie(compared.period.washes, compared.period.pricedWashes, compared.period.revenue),
              std::make_tuple(std::uint64_t(6), std::uint64_t(5), Para(560150)));
    EXPECT_EQ(compared.period.averagePrice(), Para(112030));
    EXPECT_EQ(compared.previous.from, QDate(2026, 11, 26));
    EXPECT_EQ(compared.previous.to, QDate(2026, 11, 30));
    EXPECT_EQ(std::tie(compared.previous.washes, compared.previous.pricedWashes), std::make_tuple(std::uint64_t(1), std::uint64_t(0)));
    EXPECT_EQ(compared.previous.averagePrice(), std::nullopt);
    EXPECT_EQ(compared.yearBefore.from, QDate(2025, 12, 1));
    EXPECT_EQ(compared.yearBefore.to, QDate(2025, 12, 5));
    EXPECT_EQ(std::tie(compared.yearBefore.washes, compared.yearBefore.revenue), std::make_tuple(std::uint64_t(2), Para(200000)));

    EXPECT_EQ(comparisonLines(compared, true),
              (QStringList{u"Prosecna cena pranja: 1.120,30 din"_qs,
                           u"Prethodni period (26.11.2026. - 30.11.2026.): 1 pranje (+500,0 %); prihod 0,00 din (-); prosecna cena - (-)"_qs,
                           u"Isti period pre godinu dana (01.12.2025. - 05.12.2025.): 2 pranja (+200,0 %); prihod 2.000,00 din (+180,1 %); "
                           "prosecna cena 1.000,00 din (+12,0 %)"_qs}));
    const Comparison unpriced = compareWithEarlier(index, Dec1, Dec5, nullptr);
    EXPECT_EQ(unpriced.period.revenue, 0);
    EXPECT_EQ(comparisonLines(unpriced, false),
              (QStringList{u"Prethodni period (26.11.2026. - 30.11.2026.): 1 pranje (+500,0 %)"_qs,
                           u"Isti period pre godinu dana (01.12.2025. - 05.12.2025.): 2 pranja (+200,0 %)"_qs}));
}

// 29 February has no day a year before: it is compared with the 28th.
TEST(Comparison, TakesTheLastOfFebruaryForALeapDay)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, std::vector<Zapis>{Golf, wash(Golf, "Marko", "Pranje", "28.2.2027.")})});
    const Comparison compared = compareWithEarlier(index, QDate(2028, 2, 29), QDate(2028, 2, 29), nullptr);
    EXPECT_EQ(compared.yearBefore.from, QDate(2027, 2, 28));
    EXPECT_EQ(compared.yearBefore.washes, 1u);
    EXPECT_EQ(compared.previous.from, QDate(2028, 2, 28));
}

class Changes : public testing::TestWithParam<ChangeCase>
{
};

TEST_P(Changes, AreSignedTenthsOfAPercentOfWhatWasBefore)
{
    EXPECT_EQ(changeText(GetParam().before, GetParam().now), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, Changes,
                         testing::Values(ChangeCase{"up", 100, 112.5, u"+12,5 %"_qs}, ChangeCase{"down", 100, 97, u"-3,0 %"_qs},
                                         ChangeCase{"same", 100, 100, u"0,0 %"_qs},
                                         ChangeCase{"too_small_to_show", 1000000, 999999, u"0,0 %"_qs},
                                         ChangeCase{"from_nothing", 0, 5, u"-"_qs}, ChangeCase{"to_nothing", 8, 0, u"-100,0 %"_qs},
                                         ChangeCase{"thousands", 1, 12.5, u"+1.150,0 %"_qs}),
                         [](const testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

} // namespace
