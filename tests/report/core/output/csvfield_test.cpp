/*
 * Holds three ways of writing a CSV field to one table of texts and expected fields. For each row
 * the test compares the string csvField returns, the bytes appendCsvField adds to a line, and the
 * bytes writePlainCsvField puts into the caller's buffer. The last may decline a text by returning
 * null, so it has to agree with the others just where it did write.
 */
#include "report/core/output/csvfield.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <vector>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct FieldCase
{
    const char *name;
    QString text;
    // Where this equals the text, nothing is marked, and the test then lets the in-place writer
    // take the row.
    QString field;
};

namespace {

class CsvField : public testing::TestWithParam<FieldCase>
{
};

TEST_P(CsvField, IsShownAsTypedAndNeverRun)
{
    EXPECT_EQ(csvField(GetParam().text), GetParam().field);
    // The line starts with bytes of its own, so a call that replaced them instead of appending
    // would fail.
    QByteArray line("x;");
    appendCsvField(line, GetParam().text);
    EXPECT_EQ(line, "x;" + GetParam().field.toUtf8());
    // Written in place never when something is marked, and then as it is shown.
    std::vector<char> room(std::size_t(3 * GetParam().text.size()));
    // Three bytes for each UTF-16 unit is enough for any UTF-8: a single unit takes at most three,
    // a surrogate pair four for its two. "5 €" has 9 bytes of room and needs 5.
    const char *end = writePlainCsvField(room.data(), GetParam().text);
    if (GetParam().field != GetParam().text) {
        EXPECT_EQ(end, nullptr);
    } else if (end) {
        EXPECT_EQ(QByteArrayView(room.data(), end), GetParam().field.toUtf8());
    }
}

// The two marks combine: "\rx" gets an apostrophe for its first character and then quotes around
// the whole. Blanks before a sign do not hide it, while blanks alone, or a sign further inside,
// leave the text as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvField,
    testing::Values(FieldCase{"plain", u"Golf"_qs, u"Golf"_qs}, FieldCase{"empty", u""_qs, u""_qs},
                    FieldCase{"blanks_kept", u" Golf "_qs, u" Golf "_qs},
                    FieldCase{"separator", u"a;b"_qs, u"\"a;b\""_qs},
                    FieldCase{"comma", u"Golf 1,6 TDI"_qs, u"\"Golf 1,6 TDI\""_qs},
                    FieldCase{"quote", u"a\"b"_qs, u"\"a\"\"b\""_qs},
                    FieldCase{"line_feed", u"a\nb"_qs, u"\"a\nb\""_qs},
                    FieldCase{"carriage_return", u"a\rb"_qs, u"\"a\rb\""_qs},
                    FieldCase{"cr_lf", u"a\r\nb"_qs, u"\"a\r\nb\""_qs},
                    FieldCase{"equals", u"=1+1"_qs, u"'=1+1"_qs},
                    FieldCase{"plus", u"+381"_qs, u"'+381"_qs},
                    FieldCase{"minus", u"-5"_qs, u"'-5"_qs},
                    FieldCase{"at", u"@SUM(A1)"_qs, u"'@SUM(A1)"_qs},
                    FieldCase{"blanks_then_equals", u"  =1+1"_qs, u"'  =1+1"_qs},
                    FieldCase{"no_break_space_then_minus", u"\u00A0-5"_qs, u"'\u00A0-5"_qs},
                    FieldCase{"blanks_alone", u"   "_qs, u"   "_qs},
                    FieldCase{"leading_tab", u"\tx"_qs, u"'\tx"_qs},
                    FieldCase{"leading_carriage_return", u"\rx"_qs, u"\"'\rx\""_qs},
                    FieldCase{"formula_with_quotes_and_commas", u"=HYPERLINK(\"http://x\",\"klik\")"_qs,
                              u"\"'=HYPERLINK(\"\"http://x\"\",\"\"klik\"\")\""_qs},
                    FieldCase{"formula_sign_inside", u"A=B-C+D@E"_qs, u"A=B-C+D@E"_qs},
                    FieldCase{"apostrophe_first", u"'Golf"_qs, u"'Golf"_qs},
                    FieldCase{"serbian_letters", u"Đorđe Šić"_qs, u"Đorđe Šić"_qs},
                    FieldCase{"serbian_letters_quoted", u"Čačak;Niš"_qs, u"\"Čačak;Niš\""_qs},
                    FieldCase{"euro_sign", u"5 €"_qs, u"5 €"_qs},
                    FieldCase{"lone_surrogate", QString(QChar(0xD800)), QString(QChar(0xD800))}),
    [](const testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

} // namespace
