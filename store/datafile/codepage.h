#pragma once

#include <QStringView>

#include <array>
#include <vector>

// The single-byte code page of the data file. Decoding and encoding go
// through tables, built once from Qt's own converter or, for Windows-1250,
// from a table of the program's own, so that a file of representable text
// is written back byte for byte.
class CodePage
{
public:
    // The system's ANSI code page on Windows; Windows-1250 elsewhere, and
    // where the system's is Windows-1250.
    static const CodePage &dataFile();
    // The code page `name`; ends the program when Qt cannot convert it.
    static CodePage required(const char *name);
    explicit CodePage(const char *name);
    static CodePage windows1250(); // without Qt's converter

    bool isValid() const { return m_valid; }
    // Whether distinct bytes always decode to distinct characters, so that
    // distinct lines are distinct texts.
    bool isInjective() const { return m_injective; }
    const char16_t *decodeTable() const { return m_decode.data(); }
    // Writes `text` encoded to `out`, which has room for text.size() bytes,
    // and returns the end; a character the code page cannot hold becomes '?'.
    char *encode(QStringView text, char *out) const;
    // The same, followed by the data file's line end, CR LF; `out` has room
    // for lineRoom(text) bytes.
    char *encodeLine(QStringView text, char *out) const
    {
        out = encode(text, out);
        *out++ = '\r';
        *out++ = '\n';
        return out;
    }
    // A text encodes to at most one byte a code unit.
    static qsizetype lineRoom(QStringView text) { return text.size() + 2; }

private:
    explicit CodePage(const std::array<char16_t, 256> &decode);
    void makeEncodeTable();

    bool m_valid = false;
    bool m_injective = true;
    std::array<char16_t, 256> m_decode{};
    std::vector<short> m_encode; // by UTF-16 code unit: the byte, or -1
};
