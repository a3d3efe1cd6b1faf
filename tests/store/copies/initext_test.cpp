/*
 * Checks reading one value from an ini text and setting one, on bytes in memory with no file
 * involved. iniValue() looks for a key within its own section only; withIniValue() returns the
 * whole text with that key set and the other lines unchanged. Every case of setting is read back,
 * so the two must agree.
 */
#include "store/copies/initext.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

TEST(IniText, ReadsAValueOfItsSectionAsTyped)
{
    const QByteArray text = "; kasa\r\n[opste]\r\ndrugi_folder=ne ovaj\r\n\r\n[kopije]\r\n  drugi_folder = D:\\kopije\\Čačak  \r\n";
    // Spaces around key and value and the line's \r are dropped, but backslashes stay as typed, so
    // a Windows path needs no escaping.
    EXPECT_EQ(iniValue(text, u"kopije"_qs, u"drugi_folder"_qs), u"D:\\kopije\\Čačak"_qs);
    EXPECT_EQ(iniValue(text, u"opste"_qs, u"drugi_folder"_qs), u"ne ovaj"_qs);
    // A missing key and an empty text both give an empty value.
    EXPECT_EQ(iniValue(text, u"kopije"_qs, u"nema"_qs), QString());
    EXPECT_EQ(iniValue({}, u"kopije"_qs, u"drugi_folder"_qs), QString());
}

struct SetCase
{
    const char *name;
    QByteArray before;
    QByteArray after;
};

void PrintTo(const SetCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniSet : public testing::TestWithParam<SetCase>
{
};

TEST_P(IniSet, ChangesOnlyItsKey)
{
    const QByteArray after = withIniValue(GetParam().before, u"kopije"_qs, u"drugi_folder"_qs, u"E:\\kasa"_qs);
    EXPECT_EQ(after, GetParam().after);
    EXPECT_EQ(iniValue(after, u"kopije"_qs, u"drugi_folder"_qs), u"E:\\kasa"_qs);
}

// A new key goes after the last line of its section, before the blank line that parts it from the
// next. A new section goes to the end after a blank line, which an empty file does without.
INSTANTIATE_TEST_SUITE_P(
    Files, IniSet,
    testing::Values(SetCase{"empty", "", "[kopije]\ndrugi_folder=E:\\kasa\n"},
                    SetCase{"other section", "[opste]\nime=kasa\n", "[opste]\nime=kasa\n\n[kopije]\ndrugi_folder=E:\\kasa\n"},
                    SetCase{"key there", "[kopije]\ndrugi_folder=/stari\nx=1\n", "[kopije]\ndrugi_folder=E:\\kasa\nx=1\n"},
                    SetCase{"section without the key",
                            "[kopije]\nx=1\n\n[opste]\nime=kasa\n",
                            "[kopije]\nx=1\ndrugi_folder=E:\\kasa\n\n[opste]\nime=kasa\n"},
                    SetCase{"empty section", "[kopije]\n[opste]\n", "[kopije]\ndrugi_folder=E:\\kasa\n[opste]\n"},
                    SetCase{"same key in another section",
                            "[opste]\ndrugi_folder=ne\n",
                            "[opste]\ndrugi_folder=ne\n\n[kopije]\ndrugi_folder=E:\\kasa\n"}),
    [](const testing::TestParamInfo<SetCase> &info) {
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(uchar(c)) ? c : '_';
        return name;
    });

} // namespace
