#include "store/datafile/codepage.h"

#include <QStringDecoder>

const CodePage &CodePage::dataFile()
{
#ifdef Q_OS_WIN
    static const CodePage page = required(nullptr);
#else
    static const CodePage page = required("windows-1250");
#endif
    return page;
}

CodePage CodePage::required(const char *name)
{
    CodePage page(name);
    // Without its converter every byte would be read as Latin-1 and every
    // save would write the texts wrong: better not to start at all.
    if (!page.isValid())
        qFatal("The code page %s of the data file is not available in this Qt.", name ? name : "of the system");
    return page;
}

// A null name stands for the system's own 8-bit code page.
CodePage::CodePage(const char *name)
    : m_encode(0x10000, -1)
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
