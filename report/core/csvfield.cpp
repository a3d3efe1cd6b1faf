/*
 * Makes a text one CSV field: an apostrophe goes before what a spreadsheet would run as a formula,
 * and quotes go around separators, quotes and line breaks. appendCsvField() adds the same field as
 * UTF-8, falling back on csvField() for marked texts and surrogates.
 */
#include "report/core/csvfield.h"

#include <algorithm>

namespace {

bool startsAFormula(QStringView text)
{
    return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
}

bool needsQuotes(QStringView text)
{
    for (const QChar c : text)
        if (c == u';' || c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

} // namespace

QString csvField(QStringView text)
{
    // The apostrophe comes before the quoting, so it lands inside the quotes: =1;2 becomes
    // "'=1;2".
    QString field = startsAFormula(text) ? u'\'' + text.toString() : text.toString();
    if (!needsQuotes(field))
        return field;
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

void appendCsvField(QByteArray &out, QStringView text)
{
    // A CSV of a whole file has millions of fields: one with nothing to mark
    // is encoded straight into out, without a text of its own.
    const bool surrogates = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
    if (surrogates || startsAFormula(text) || needsQuotes(text)) {
        out += csvField(text).toUtf8();
        return;
    }
    // Without surrogates a UTF-16 unit takes at most 3 bytes. Reserving double keeps repeated
    // appends from reallocating each time.
    const qsizetype most = out.size() + 3 * text.size();
    if (out.capacity() < most)
        out.reserve(2 * most);
    const qsizetype at = out.size();
    out.resize(most);
    char *to = out.data() + at;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *to++ = char(u);
        } else if (u < 0x800) {
            *to++ = char(0xC0 | (u >> 6));
            *to++ = char(0x80 | (u & 0x3F));
        } else {
            *to++ = char(0xE0 | (u >> 12));
            *to++ = char(0x80 | ((u >> 6) & 0x3F));
            *to++ = char(0x80 | (u & 0x3F));
        }
    }
    // Cuts the unused part of the 3-byte estimate.
    out.resize(to - out.data());
}
