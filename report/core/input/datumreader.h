#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Reads the date texts of wash records. Each register writes Datum in the
// short date format of its own machine, so one file may hold several formats.
// A text is read with the first format of an ordered list that reads it whole
// and gives a real day: the system locale's short format, then commonFormats().
// Two-digit years are 2000 to 2099. A text that no format reads has no day:
// it is never guessed.
class DatumReader
{
public:
    explicit DatumReader(const QLocale &system = QLocale::system());

    std::optional<QDate> read(QStringView text) const;

    // Serbian with two- and four-digit years, with and without the last
    // dot; ISO; US.
    static QStringList commonFormats();

private:
    struct Element
    {
        enum Kind { Day, Month, MonthName, Year2, Year4, Literal } kind;
        int width = 0;         // digits of a Day or Month: 0 for one or two, 2 for exactly two
        QStringList names;     // MonthName: the locale's names, January first
        QString literal;       // Literal: the text itself
    };
    using Pattern = std::vector<Element>;

    // A Qt date format as a pattern; nothing for a format with fields this
    // reader does not know (day names, eras).
    static std::optional<Pattern> compile(const QString &format, const QLocale &locale);
    static std::optional<QDate> match(const Pattern &pattern, QStringView text);

    std::vector<Pattern> m_patterns;
};
