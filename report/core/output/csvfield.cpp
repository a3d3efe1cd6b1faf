#include "report/core/output/csvfield.h"

namespace {

// By the first character that is not a blank: a spreadsheet that trims
// blanks on import would otherwise run " =1+1".
bool startsAFormula(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == QChar(0xA0)))
        ++at;
    if (at == text.size())
        return false;
    const char16_t first = text[at].unicode();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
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
    QString field = startsAFormula(text) ? u'\'' + text.toString() : text.toString();
    if (!needsQuotes(field))
        return field;
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

char *writePlainCsvField(char *to, QStringView text)
{
    if (startsAFormula(text))
        return nullptr;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u == u';' || u == u',' || u == u'"' || u == u'\n' || u == u'\r')
                return nullptr;
            *to++ = char(u);
        } else if (u < 0x800) {
            *to++ = char(0xC0 | (u >> 6));
            *to++ = char(0x80 | (u & 0x3F));
        } else if (!c.isSurrogate()) {
            *to++ = char(0xE0 | (u >> 12));
            *to++ = char(0x80 | ((u >> 6) & 0x3F));
            *to++ = char(0x80 | (u & 0x3F));
        } else {
            return nullptr;
        }
    }
    return to;
}

void appendCsvField(QByteArray &out, QStringView text)
{
    // A CSV of a whole file has millions of fields: one with nothing to mark
    // is encoded straight into out, checked as it goes, without a text of
    // its own; anything else is undone and takes the way of csvField().
    const qsizetype at = out.size();
    const qsizetype most = at + 3 * text.size();
    if (out.capacity() < most)
        out.reserve(2 * most);
    out.resize(most);
    if (const char *end = writePlainCsvField(out.data() + at, text)) {
        out.resize(end - out.constData());
        return;
    }
    out.resize(at);
    out += csvField(text).toUtf8();
}
