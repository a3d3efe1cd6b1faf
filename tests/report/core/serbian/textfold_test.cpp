/*
 * Checks which spellings of a name foldedName treats as one. A row folds two spellings and
 * compares the keys with each other, so the form of the key itself is left open.
 */
#include "report/core/serbian/textfold.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct FoldCase
{
    const char *name;
    QString a;
    QString b;
    bool same;
};

namespace {

class FoldedName : public testing::TestWithParam<FoldCase>
{
};

TEST_P(FoldedName, MakesOneKeyOfSpellingsThatDifferOnlyInCaseAndBlanks)
{
    EXPECT_EQ(foldedName(GetParam().a) == foldedName(GetParam().b), GetParam().same)
        << qPrintable(GetParam().a) << " / " << qPrintable(GetParam().b);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, FoldedName,
    testing::Values(FoldCase{"case", u"Marko"_qs, u"marko"_qs, true},
                    FoldCase{"blanks_at_the_ends", u"Marko"_qs, u"  MARKO "_qs, true},
                    FoldCase{"blanks_between_words", u"Pranje spolja"_qs, u"pranje \t  spolja"_qs, true},
                    FoldCase{"serbian_letters", u"\u0160ef \u017Du\u0107a"_qs, u"\u0161ef \u017Eu\u0107a"_qs, true},
                    FoldCase{"another_letter", u"Marko"_qs, u"Marka"_qs, false},
                    FoldCase{"words_run_together", u"Pranje spolja"_qs, u"Pranjespolja"_qs, false},
                    FoldCase{"a_letter_of_its_own", u"\u0160ef"_qs, u"Sef"_qs, false},
                    FoldCase{"nothing_but_blanks", QString(), u"   "_qs, true}),
    [](const testing::TestParamInfo<FoldCase> &info) { return std::string(info.param.name); });

} // namespace
