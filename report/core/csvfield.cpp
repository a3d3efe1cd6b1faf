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
    QString field = startsAFormula(text) ? u'\'' + text.toString() : text.toString();
    if (!needsQuotes(field))
        return field;
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

void appendCsvField(QByteArray &out, QStringView text)
{
    // Most fields are plain ASCII, written as they are: a CSV of a whole
    // file has millions of them.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii || startsAFormula(text) || needsQuotes(text)) {
        out += csvField(text).toUtf8();
        return;
    }
    const qsizetype at = out.size();
    if (out.capacity() < at + text.size())
        out.reserve(2 * (at + text.size()));
    out.resize(at + text.size());
    std::transform(text.begin(), text.end(), out.data() + at, [](QChar c) { return char(c.unicode()); });
}
