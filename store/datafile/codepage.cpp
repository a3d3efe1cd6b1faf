#include "store/datafile/codepage.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Windows-1250 above ASCII, as Windows and Qt's converter decode it; the
// five bytes it leaves undefined keep their values, as the constructor below
// has them. Built in: a Qt without ICU has no converter for it, and a start
// need not open a converter library for a table that never changes.
constexpr std::array<char16_t, 128> Windows1250High{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

} // namespace

CodePage CodePage::required(const char *name)
{
    CodePage page(name);
    // Without its converter every byte would be read as Latin-1 and every
    // save would write the texts wrong: better not to start at all.
    if (!page.isValid())
        qFatal("The code page %s of the data file is not available in this Qt.", name ? name : "of the system");
    return page;
}

CodePage CodePage::windows1250()
{
    std::array<char16_t, 256> decode{};
    for (int b = 0; b < 128; ++b)
        decode[b] = char16_t(b);
    std::copy(Windows1250High.begin(), Windows1250High.end(), decode.begin() + 128);
    return CodePage(decode);
}

CodePage::CodePage(const std::array<char16_t, 256> &decode)
    : m_valid(true)
    , m_decode(decode)
{
    makeEncodeTable();
}

// A null name stands for the system's own 8-bit code page.
CodePage::CodePage(const char *name)
{
    for (int b = 0; b < 256; ++b) {
        QStringDecoder decoder = name ? QStringDecoder(name) : QStringDecoder(QStringDecoder::System);
        const char byte = char(b);
        const QString decoded = decoder(QByteArrayView(&byte, 1));
        // A byte the code page leaves undefined keeps its value as a C1
        // control character, as Windows does, so it survives a save.
        const char16_t unit = decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter
                                  ? decoded.at(0).unicode()
                                  : char16_t(b);
        m_decode[b] = unit;
        m_valid = m_valid || decoder.isValid();
    }
    makeEncodeTable();
}

void CodePage::makeEncodeTable()
{
    m_encode.assign(0x10000, -1);
    for (int b = 255; b >= 0; --b) {
        m_injective = m_injective && m_encode[m_decode[b]] < 0;
        m_encode[m_decode[b]] = short(b);
    }
}

char *CodePage::encode(QStringView text, char *out) const
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const short b = m_encode[units[i]];
        if (b >= 0) {
            *out++ = char(b);
            continue;
        }
        *out++ = '?';
        // A surrogate pair is one character, and so one '?'.
        if (QChar::isHighSurrogate(units[i]) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
            ++i;
    }
    return out;
}
