#include "report/core/input/datumreader.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <optional>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct DatumCase
{
    const char *name;
    const char *locale; // the system's regional settings
    QString text;
    // Empty when the text must be refused; a refused date is no value at all, not an invalid
    // QDate.
    std::optional<QDate> day;
};

namespace {

class ReadDatum : public testing::TestWithParam<DatumCase>
{
};

TEST_P(ReadDatum, GivesTheDayOrNone)
{
    const DatumReader reader{QLocale(QString::fromLatin1(GetParam().locale))};
    EXPECT_EQ(reader.read(GetParam().text), GetParam().day);
}

const QDate Dec15(2026, 12, 15);

INSTANTIATE_TEST_SUITE_P(
    Formats, ReadDatum,
    testing::Values(
        DatumCase{"serbian_two_digit_year", "sr_RS", u"15.12.26."_qs, Dec15},
        DatumCase{"serbian_four_digit_year", "sr_RS", u"15.12.2026."_qs, Dec15},
        DatumCase{"serbian_one_digit_day_and_month", "sr_RS", u"3.3.2025."_qs, QDate(2025, 3, 3)},
        DatumCase{"serbian_leading_zeros", "sr_RS", u"03.03.25."_qs, QDate(2025, 3, 3)},
        DatumCase{"serbian_without_last_dot", "sr_RS", u"15.12.2026"_qs, Dec15},
        DatumCase{"serbian_with_blanks_from_another_machine", "C", u"15. 12. 2026."_qs, Dec15},
        DatumCase{"serbian_with_blanks_two_digit_year", "C", u"15. 12. 26."_qs, Dec15},
        DatumCase{"iso", "sr_RS", u"2026-12-15"_qs, Dec15},
        DatumCase{"us_four_digit_year", "sr_RS", u"12/15/2026"_qs, Dec15},
        DatumCase{"us_two_digit_year", "sr_RS", u"12/15/26"_qs, Dec15},
        DatumCase{"two_digit_year_00_is_2000", "sr_RS", u"1.1.00."_qs, QDate(2000, 1, 1)},
        DatumCase{"two_digit_year_99_is_2099", "sr_RS", u"31.12.99."_qs, QDate(2099, 12, 31)},
        DatumCase{"leap_day_of_2000", "sr_RS", u"29.2.00."_qs, QDate(2000, 2, 29)},
        DatumCase{"system_format_first", "en_GB", u"05/03/2026"_qs, QDate(2026, 3, 5)},
        DatumCase{"us_when_the_system_format_fails", "en_GB", u"12/15/2026"_qs, Dec15},
        DatumCase{"us_on_a_serbian_machine", "sr_RS", u"05/03/2026"_qs, QDate(2026, 5, 3)},
        DatumCase{"system_format_with_blanks", "hr_HR", u"15. 12. 2026."_qs, Dec15},
        DatumCase{"system_format_with_month_name", "C", u"15 Dec 2026"_qs, Dec15},
        DatumCase{"no_leap_day_in_2025", "sr_RS", u"29.2.2025."_qs, std::nullopt},
        DatumCase{"no_31st_of_april", "sr_RS", u"31.4.2026."_qs, std::nullopt},
        DatumCase{"no_month_13", "sr_RS", u"13/13/2026"_qs, std::nullopt},
        DatumCase{"no_day_0", "sr_RS", u"0.12.2026."_qs, std::nullopt},
        DatumCase{"three_digit_year", "sr_RS", u"15.12.202."_qs, std::nullopt},
        DatumCase{"empty", "sr_RS", u""_qs, std::nullopt},
        DatumCase{"blank", "sr_RS", u" "_qs, std::nullopt},
        DatumCase{"leading_blank", "sr_RS", u" 15.12.2026."_qs, std::nullopt},
        DatumCase{"trailing_text", "sr_RS", u"15.12.2026. 10:30"_qs, std::nullopt},
        DatumCase{"month_name_not_of_the_system", "sr_RS", u"15 Dec 2026"_qs, std::nullopt},
        DatumCase{"words", "sr_RS", u"juce"_qs, std::nullopt}),
    [](const testing::TestParamInfo<DatumCase> &info) { return std::string(info.param.name); });

} // namespace
