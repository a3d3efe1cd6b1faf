#include "report/core/csvfield.h"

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
