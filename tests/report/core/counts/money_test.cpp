#include "report/core/counts/money.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <limits>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct PriceCase
{
    const char *name;
    QString text;
    // In hundredths, so 1200,50 is 120050; nullopt when the text is refused, which keeps a refusal
    // apart from a price of 0.
    std::optional<qint64> para;
    QString problem; // its start; empty when read
};

namespace {

class PriceTexts : public testing::TestWithParam<PriceCase>
{
};

TEST_P(PriceTexts, ReadAsTheOwnerWritesThemOrSayWhyNot)
{
    const AmountText read = readPrice(GetParam().text);
    EXPECT_EQ(read.hundredths, GetParam().para);
    EXPECT_TRUE(read.problem.startsWith(GetParam().problem)) << qPrintable(read.problem);
    // Needed beside the line above, since every text starts with an empty one: without it a row
    // that expects no problem would accept any message.
    EXPECT_EQ(read.problem.isEmpty(), GetParam().problem.isEmpty()) << qPrintable(read.problem);
}

const QString NotANumber = u"Cena: nije broj oblika 1200, 1200,50 ili 1.200,50: "_qs;

// A dot may only part groups of three digits and a comma only one or two decimals: 1.200,50 gives
// 120050, while 1.20, 1200.50 and 12,345 are refused. Blanks are dropped around the number but not
// allowed inside it.
INSTANTIATE_TEST_SUITE_P(
    Texts, PriceTexts,
    testing::Values(PriceCase{"whole", u"1200"_qs, 120000, {}}, PriceCase{"one_decimal", u"1200,5"_qs, 120050, {}},
                    PriceCase{"two_decimals", u"1200,50"_qs, 120050, {}},
                    PriceCase{"thousands_dot", u"1.200,50"_qs, 120050, {}},
                    PriceCase{"millions", u"1.000.000"_qs, 100000000, {}},
                    PriceCase{"blanks_around", u" 1.200 "_qs, 120000, {}}, PriceCase{"zero", u"0"_qs, 0, {}},
                    PriceCase{"cents_alone", u"0,05"_qs, 5, {}},
                    PriceCase{"negative", u"-5"_qs, std::nullopt, u"Cena: ne moze biti negativno: -5"_qs},
                    PriceCase{"letter", u"12a"_qs, std::nullopt, NotANumber + u"12a"_qs},
                    PriceCase{"empty", u""_qs, std::nullopt, u"Cena: prazno"_qs},
                    PriceCase{"blanks_alone", u"   "_qs, std::nullopt, u"Cena: prazno"_qs},
                    PriceCase{"decimal_dot", u"1200.50"_qs, std::nullopt, NotANumber},
                    PriceCase{"short_thousands_group", u"1.20"_qs, std::nullopt, NotANumber},
                    PriceCase{"three_decimals", u"12,345"_qs, std::nullopt, NotANumber},
                    PriceCase{"two_commas", u"1,200,50"_qs, std::nullopt, NotANumber},
                    PriceCase{"blank_inside", u"1 200"_qs, std::nullopt, NotANumber},
                    PriceCase{"too_large", u"1000000000"_qs, std::nullopt, u"Cena: preveliko: "_qs}),
    [](const testing::TestParamInfo<PriceCase> &info) { return std::string(info.param.name); });

// The limit itself is allowed, 100 being 10000 hundredths, and 100,01 is the first value past it.
// The text drops trailing zeros: 1250 is shown as 12,5 and 4000 as 40.
TEST(Percent, IsReadAsAPriceIsUpToAHundred)
{
    EXPECT_EQ(readPercent(u"40"_qs).hundredths, 4000);
    EXPECT_EQ(readPercent(u"12,5"_qs).hundredths, 1250);
    EXPECT_EQ(readPercent(u"100"_qs).hundredths, 10000);
    EXPECT_TRUE(readPercent(u"100,01"_qs).problem.startsWith(u"Procenat: preveliko"_qs));
    EXPECT_EQ(percentText(4000), u"40 %");
    EXPECT_EQ(percentText(1250), u"12,5 %");
    EXPECT_EQ(percentText(1205), u"12,05 %");
}

// Both decimals are always written, so 5 becomes 0,05. The CSV form leaves out the thousands dots
// and the currency.
TEST(Money, IsShownInSerbianFormAndInTheCsvsNumberForm)
{
    EXPECT_EQ(moneyText(1234500), u"12.345,00 din");
    EXPECT_EQ(moneyText(5), u"0,05 din");
    EXPECT_EQ(moneyText(100000000), u"1.000.000,00 din");
    EXPECT_EQ(moneyText(99999), u"999,99 din");
    EXPECT_EQ(priceText(120050), u"1.200,50");
    EXPECT_EQ(csvMoney(120050), u"1200,50");
    EXPECT_EQ(csvMoney(123456789), u"1234567,89");
    EXPECT_EQ(csvMoney(0), u"0,00");
}

TEST(Money, ASumStopsAtTheLargestRatherThanTurnNegative)
{
    constexpr Para most = std::numeric_limits<Para>::max();
    Para sum = most - 10;
    addMoney(sum, 10);
    EXPECT_EQ(sum, most);
    addMoney(sum, 99999999999);
    EXPECT_EQ(sum, most);
    Para small = 150;
    addMoney(small, 50);
    EXPECT_EQ(small, 200);
}

} // namespace
