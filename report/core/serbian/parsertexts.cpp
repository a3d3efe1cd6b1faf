/*
 * Puts a translator in front of Qt's own texts that swaps four command-line parser messages for
 * Serbian ones, matched by their exact English source.
 */
#include "report/core/serbian/parsertexts.h"

#include <QCoreApplication>
#include <QTranslator>

#include <array>
#include <cstring>
#include <utility>

namespace {

// The parser's texts as Qt has them, and as the report says them.
constexpr std::array<std::pair<const char *, const char *>, 4> ParserTexts{{
    {"Unknown option '%1'.", "Nepoznata opcija '%1'."},
    {"Unknown options: %1.", "Nepoznate opcije: %1."},
    {"Missing value after '%1'.", "Nedostaje vrednost posle '%1'."},
    {"Unexpected value after '%1'.", "Neocekivana vrednost posle '%1'."},
}};

class SerbianParserTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // A QTranslator with no file loaded reports itself empty; these texts are compiled in instead.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (std::strcmp(context, "QCommandLineParser") != 0)
            return {};
        for (const auto &[english, serbian] : ParserTexts)
            if (std::strcmp(source, english) == 0)
                return QString::fromLatin1(serbian);
        // A null string means no translation here, so Qt tries its other translators and then
        // keeps the English.
        return {};
    }
};

} // namespace

void useSerbianParserTexts()
{
    QCoreApplication::installTranslator(new SerbianParserTexts(QCoreApplication::instance()));
}
