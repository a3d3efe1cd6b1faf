#include "store/datafile/codepage.h"

#include <QString>
#include <QStringDecoder>

#include "tests/support/encoding.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif


TEST(CodePage, DataFileUsesWindows1250)
{
    const CodePage &page = CodePage::dataFile();
    ASSERT_TRUE(page.isValid());
    const char16_t *decode = page.decodeTable();
    EXPECT_EQ(decode[0x41], u'A');
    EXPECT_EQ(decode[0x80], u'€');
    EXPECT_EQ(decode[0x8a], u'Š');
    EXPECT_EQ(decode[0x9a], u'š');
    EXPECT_EQ(decode[0xd0], u'Đ');
    EXPECT_EQ(decode[0xf0], u'đ');
    EXPECT_EQ(decode[0xe8], u'č');
    EXPECT_EQ(decode[0xe6], u'ć');
    EXPECT_EQ(decode[0x9e], u'ž');
}

namespace {

// A byte of Windows-1250 as the system's converter decodes it: Windows' own,
// elsewhere ICU's through Qt.
char16_t convertedFrom1250(char byte)
{
#ifdef Q_OS_WIN
    wchar_t unit = 0;
    return MultiByteToWideChar(1250, 0, &byte, 1, &unit, 1) == 1 ? char16_t(unit) : u'\0';
#else
    QStringDecoder decoder("windows-1250");
    const QString decoded = decoder(QByteArrayView(&byte, 1));
    return decoder.isValid() && decoded.size() == 1 ? decoded.at(0).unicode() : u'\0';
#endif
}

} // namespace

// The data file's table is built in: it must be the one the system's
// converter gives, byte for byte, or a load would read some letters wrong.
// The bytes Windows-1250 leaves undefined are the next test's.
TEST(CodePage, TheBuiltInWindows1250IsTheSystemsOwn)
{
    const CodePage builtIn = CodePage::windows1250();
    for (int b = 0; b < 256; ++b) {
        if (QByteArrayView("\x81\x83\x88\x90\x98").contains(char(b)))
            continue;
        EXPECT_EQ(builtIn.decodeTable()[b], convertedFrom1250(char(b))) << "byte " << b;
    }
    EXPECT_TRUE(builtIn.isInjective());
}

TEST(CodePageDeathTest, ACodePageQtCannotConvertStopsTheProgram)
{
    // Qt writes its messages to the error output only where it sees a
    // console, which the dying child lacks on Windows when run without one.
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    EXPECT_DEATH(CodePage::required("no-such-code-page"), "not available");
    qunsetenv("QT_FORCE_STDERR_LOGGING");
}

// The five bytes that Windows-1250 leaves undefined must survive a load and a
// save like every other byte.
TEST(CodePage, EveryByteComesBackAsItWas)
{
    const char16_t *decode = CodePage::dataFile().decodeTable();
    for (int b = 0; b < 256; ++b) {
        const char16_t unit = decode[b];
        EXPECT_EQ(encodedText(QStringView(&unit, 1)), QByteArray(1, char(b))) << "byte " << b;
    }
    for (int b : {0x81, 0x83, 0x88, 0x90, 0x98})
        EXPECT_EQ(decode[b], char16_t(b)) << "byte " << b;
}

struct EncodeCase
{
    const char *name;
    QString text;
    QByteArray bytes;
};

class CodePageEncode : public testing::TestWithParam<EncodeCase>
{
};

TEST_P(CodePageEncode, WritesWhatItCannotHoldAsQuestionMarks)
{
    EXPECT_EQ(encodedText(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageEncode,
    testing::Values(EncodeCase{"plain", u"BG 123-AB"_qs, "BG 123-AB"},
                    EncodeCase{"serbian_letters", u"ŠĐČĆŽšđčćž"_qs, "\x8a\xd0\xc8\xc6\x8e\x9a\xf0\xe8\xe6\x9e"},
                    EncodeCase{"cyrillic", u"Жа"_qs, "??"},
                    EncodeCase{"chinese", u"x中y"_qs, "x?y"},
                    EncodeCase{"surrogate_pair_is_one_character", u"a😀b"_qs, "a?b"},
                    EncodeCase{"lone_surrogate", QString(QChar(0xd800)) + QStringLiteral("z"), "?z"},
                    EncodeCase{"empty", u""_qs, ""}),
    [](const auto &info) { return std::string(info.param.name); });
