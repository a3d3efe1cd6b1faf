/*
 * Turns each date format into a list of elements once, at construction, and reads a text by
 * walking those elements from left to right. The constructor puts the system's short format first
 * and the common ones behind it, and read() tries the patterns in that order until match() returns
 * a day. The order therefore settles texts that two formats could read: 3/4/2024 is March 4 by
 * M/d/yyyy, but April 3 when the system's own format is d/M/yyyy.
 */
#include "report/core/input/datumreader.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads `count` digits, or one or two when count is 0, from text at pos.
std::optional<int> readNumber(QStringView text, qsizetype &pos, int count)
{
    const int most = count == 0 ? 2 : count;
    int value = 0;
    int read = 0;
    while (read < most && pos < text.size() && isAsciiDigit(text[pos])) {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++read;
    }
    // A fixed width must be filled, so "5" fails for a width of 2. pos stays past the digits
    // already read; match() gives the pattern up then, so the moved pos is not used again.
    if (read == 0 || (count != 0 && read != count))
        return std::nullopt;
    return value;
}

} // namespace

DatumReader::DatumReader(const QLocale &system)
{
    QStringList formats{system.dateFormat(QLocale::ShortFormat)};
    for (const QString &format : commonFormats())
        if (!formats.contains(format))
            formats.append(format);
    for (const QString &format : formats)
        if (std::optional<Pattern> pattern = compile(format, system))
            m_patterns.push_back(std::move(*pattern));
}

QStringList DatumReader::commonFormats()
{
    // The Serbian short dates with and without blanks after the dots (a
    // counter's Windows may write either), ISO's, and the US ones.
    return {QStringLiteral("d.M.yy."),    QStringLiteral("d.M.yyyy."),  QStringLiteral("d.M.yy"),
            QStringLiteral("d.M.yyyy"),   QStringLiteral("d. M. yy."),  QStringLiteral("d. M. yyyy."),
            QStringLiteral("yyyy-MM-dd"), QStringLiteral("M/d/yyyy"),   QStringLiteral("M/d/yy")};
}

std::optional<QDate> DatumReader::read(QStringView text) const
{
    for (const Pattern &pattern : m_patterns)
        if (std::optional<QDate> day = match(pattern, text))
            return day;
    return std::nullopt;
}

std::optional<DatumReader::Pattern> DatumReader::compile(const QString &format, const QLocale &locale)
{
    Pattern pattern;
    // Neighbouring literals grow into one element, so the dot and the blank in "d. M." are matched
    // as one text.
    auto addLiteral = [&pattern](QStringView text) {
        if (pattern.empty() || pattern.back().kind != Element::Literal)
            pattern.push_back({Element::Literal, 0, {}, {}});
        pattern.back().literal += text;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u'\'') { // quoted text; '' is a quote
            // An unclosed quote runs to the end of the format.
            const qsizetype end = format.indexOf(u'\'', i + 1);
            if (end == i + 1)
                addLiteral(u"'");
            else
                addLiteral(QStringView(format).mid(i + 1, (end < 0 ? format.size() : end) - i - 1));
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == u'd' && run <= 2) {
            pattern.push_back({Element::Day, run == 2 ? 2 : 0, {}, {}});
        } else if (c == u'M' && run <= 2) {
            pattern.push_back({Element::Month, run == 2 ? 2 : 0, {}, {}});
        } else if (c == u'M' && run <= 4) {
            QStringList names;
            for (int month = 1; month <= 12; ++month)
                names.append(locale.monthName(month, run == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
            pattern.push_back({Element::MonthName, 0, names, {}});
        } else if (c == u'y' && (run == 2 || run == 4)) {
            pattern.push_back({run == 2 ? Element::Year2 : Element::Year4, 0, {}, {}});
        } else if (c.isLetter()) {
            // An unknown field drops the whole format, as its letters taken for literal text would
            // be demanded of the date itself.
            return std::nullopt;
        } else {
            addLiteral(QStringView(format).mid(i, run));
        }
        i += run;
    }
    return pattern;
}

std::optional<QDate> DatumReader::match(const Pattern &pattern, QStringView text)
{
    int day = 0;
    int month = 0;
    int year = 0;
    qsizetype pos = 0;
    for (const Element &element : pattern) {
        std::optional<int> value;
        switch (element.kind) {
        case Element::Literal:
            if (!text.mid(pos).startsWith(element.literal))
                return std::nullopt;
            pos += element.literal.size();
            continue;
        case Element::MonthName:
            for (int i = 0; i < element.names.size() && !value; ++i) {
                // An empty name is skipped because it would fit at any position and end the search
                // at its month.
                if (!element.names[i].isEmpty() && text.mid(pos).startsWith(element.names[i])) {
                    pos += element.names[i].size();
                    value = i + 1;
                }
            }
            break;
        case Element::Day:
        case Element::Month:
            value = readNumber(text, pos, element.width);
            break;
        case Element::Year2:
            value = readNumber(text, pos, 2);
            if (value)
                *value += 2000;
            break;
        case Element::Year4:
            value = readNumber(text, pos, 4);
            break;
        }
        if (!value)
            return std::nullopt;
        if (element.kind == Element::Day)
            day = *value;
        else if (element.kind == Element::Month || element.kind == Element::MonthName)
            month = *value;
        else
            year = *value;
    }
    // A field the format lacks is still 0 here, which is no valid day, month or year. The text
    // must be used up as well: d.M.yy reads 3.12.2024 as year 2020 with "24" left over, so that
    // format is refused and d.M.yyyy gets its turn.
    const QDate date(year, month, day);
    if (pos != text.size() || !date.isValid())
        return std::nullopt;
    return date;
}
