/*
 * Checks the Serbian rules the report's texts follow: the plural form for a count, the order of
 * names, shares in percent, and the formats of numbers and months. The plurals are run from a
 * table of counts, the rest by direct examples. The last test changes the process-wide default
 * locale to show that the texts do not depend on it, and puts the old one back at its end.
 */
#include "report/core/serbian/serbian.h"

#include "tests/support/printers.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct PluralCase
{
    const char *name;
    std::uint64_t count;
    PluralForm form;
    // The count with its thousands dots, followed by the noun in the right form.
    QString washes;
};

namespace {

class Plurals : public testing::TestWithParam<PluralCase>
{
};

TEST_P(Plurals, TakeTheFormOfTheLastDigitsOfTheCount)
{
    // The form is checked apart from the text because Few and Many both read "pranja": a mix-up of
    // the two would not show in washesText.
    EXPECT_EQ(pluralForm(GetParam().count), GetParam().form);
    EXPECT_EQ(washesText(GetParam().count), GetParam().washes);
}

// The last two digits are looked at before the last one: 111 ends in 11 and is Many, though it
// ends in 1, while 101 is One. 1234 ends in 34, outside 11 to 14, so its 4 makes it Few.
INSTANTIATE_TEST_SUITE_P(
    Counts, Plurals,
    testing::Values(PluralCase{"zero", 0, PluralForm::Many, u"0 pranja"_qs},
                    PluralCase{"one", 1, PluralForm::One, u"1 pranje"_qs},
                    PluralCase{"two", 2, PluralForm::Few, u"2 pranja"_qs},
                    PluralCase{"four", 4, PluralForm::Few, u"4 pranja"_qs},
                    PluralCase{"five", 5, PluralForm::Many, u"5 pranja"_qs},
                    PluralCase{"eleven", 11, PluralForm::Many, u"11 pranja"_qs},
                    PluralCase{"twelve", 12, PluralForm::Many, u"12 pranja"_qs},
                    PluralCase{"fourteen", 14, PluralForm::Many, u"14 pranja"_qs},
                    PluralCase{"twenty", 20, PluralForm::Many, u"20 pranja"_qs},
                    PluralCase{"twenty_one", 21, PluralForm::One, u"21 pranje"_qs},
                    PluralCase{"twenty_two", 22, PluralForm::Few, u"22 pranja"_qs},
                    PluralCase{"hundred_eleven", 111, PluralForm::Many, u"111 pranja"_qs},
                    PluralCase{"hundred_twelve", 112, PluralForm::Many, u"112 pranja"_qs},
                    PluralCase{"hundred_one", 101, PluralForm::One, u"101 pranje"_qs},
                    PluralCase{"thousands", 1234, PluralForm::Few, u"1.234 pranja"_qs},
                    PluralCase{"million_and_one", 1000001, PluralForm::One, u"1.000.001 pranje"_qs}),
    [](const testing::TestParamInfo<PluralCase> &info) { return std::string(info.param.name); });

TEST(SerbianOrder, PutsTheLettersWithMarksAfterTheirBaseLetter)
{
    // Shuffled; the Serbian Latin alphabet orders them as written below.
    QStringList names{u"\u017Darko"_qs, u"Zoran"_qs, u"\u0110or\u0111e"_qs, u"Sava"_qs, u"\u0106iri\u0107"_qs,
                      u"D\u017Eoni"_qs, u"Dragan"_qs, u"\u010Cedomir"_qs, u"Cvijan"_qs, u"\u0160ime"_qs,
                      u"Tanja"_qs, u"Ana"_qs, u"\u010Ci\u010Da"_qs, u"Ljubica"_qs, u"Lazar"_qs,
                      u"Njegos"_qs, u"Nada"_qs, u"Ognjen"_qs};
    // std::sort needs a strict order, so only a negative result counts as before; equal names give
    // false both ways.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return compareNames(a, b) < 0; });
    EXPECT_EQ(names, (QStringList{u"Ana"_qs, u"Cvijan"_qs, u"\u010Cedomir"_qs, u"\u010Ci\u010Da"_qs,
                                  u"\u0106iri\u0107"_qs, u"Dragan"_qs, u"D\u017Eoni"_qs, u"\u0110or\u0111e"_qs,
                                  u"Lazar"_qs, u"Ljubica"_qs, u"Nada"_qs, u"Njegos"_qs, u"Ognjen"_qs, u"Sava"_qs,
                                  u"\u0160ime"_qs, u"Tanja"_qs, u"Zoran"_qs, u"\u017Darko"_qs}));
}

TEST(SerbianOrder, IgnoresCaseAndReadsNumbersAsNumbers)
{
    // By character codes the capital N would come before the small m.
    EXPECT_LT(compareNames(u"marko", u"Nikola"), 0);
    // Digit by digit, Radnik10 would come first, as 1 is below 2.
    EXPECT_LT(compareNames(u"Radnik2", u"Radnik10"), 0);
    EXPECT_EQ(compareNames(u"Marko", u"Marko"), 0);
    EXPECT_NE(compareNames(u"Marko", u"marko"), 0); // still one order for spellings kept apart
}

// Each rounded alone, three equal thirds would add up to 99,9 %.
TEST(Shares, AddUpToExactlyAHundredPercent)
{
    // Shares are counted in tenths of a percent, 1000 in all. Three thirds take 333 each, and the
    // one tenth left goes to the first of the equals.
    EXPECT_EQ(sharesText({1, 1, 1}), (QStringList{u"33,4 %"_qs, u"33,3 %"_qs, u"33,3 %"_qs}));
    // Six times 166 leaves 4 tenths, so the first four get one more. The expected list is four
    // copies of the higher share and two of the lower.
    EXPECT_EQ(sharesText({1, 1, 1, 1, 1, 1}), (QStringList(6, u"16,7 %"_qs).mid(0, 4) + QStringList(2, u"16,6 %"_qs)));
    EXPECT_EQ(sharesText({2, 3, 995}), (QStringList{u"0,2 %"_qs, u"0,3 %"_qs, u"99,5 %"_qs}));
    EXPECT_EQ(sharesText({1, 0}), (QStringList{u"100,0 %"_qs, u"0,0 %"_qs}));
    // Two of these still add up within 64 bits, but one of them times 1000 does not, so the shares
    // must be worked out without that overflow.
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max() / 4;
    EXPECT_EQ(sharesText({huge, huge}), (QStringList{u"50,0 %"_qs, u"50,0 %"_qs}));
    for (const std::vector<std::uint64_t> &parts : std::vector<std::vector<std::uint64_t>>{{7, 7, 7}, {1, 2, 4, 8, 16, 32, 64}, {999, 1, 1}}) {
        int tenths = 0;
        // Without the sign and the comma a share is a whole number of tenths: "33,4 %" becomes
        // 334. The sum is then exact, with no floating point.
        for (const QString &share : sharesText(parts))
            tenths += QString(share).remove(u" %"_qs).remove(u',').toInt();
        EXPECT_EQ(tenths, 1000);
    }
}

TEST(SerbianFormats, AreSerbianLatinWhateverTheSystemsLocale)
{
    // A QLocale made without arguments takes the default of this moment, which is what has to be
    // restored.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia));
    // 833 and 166 tenths leave one over. It goes to the second share, which lost more in rounding
    // down (166,67 against 833,33), and not simply to the first.
    EXPECT_EQ(sharesText({5, 1}), (QStringList{u"83,3 %"_qs, u"16,7 %"_qs}));
    // With a total of zero there is nothing to divide by, so each share is a dash.
    EXPECT_EQ(sharesText({0, 0}), (QStringList{u"-"_qs, u"-"_qs}));
    EXPECT_EQ(numberText(1234567), u"1.234.567"_qs);
    EXPECT_EQ(monthText(QDate(2026, 1, 31)), u"1.2026."_qs);
    EXPECT_EQ(serbianLocale().monthName(1), u"januar"_qs);
    // The default holds for the whole process, and later tests would otherwise run with Cyrillic.
    // The checks above are EXPECT, which carry on after a failure, so this line is still reached.
    QLocale::setDefault(before);
}

} // namespace
