// blistana-generate RECORDS OUT [--seed N]: writes a sample data file.
#include "tools/generate/sampledata.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

bool toCount(const QString &text, std::uint32_t *value)
{
    bool ok = false;
    *value = text.toUInt(&ok);
    return ok;
}

int usage(const QString &problem)
{
    std::fprintf(stderr, "blistana-generate: %s\nusage: blistana-generate RECORDS OUT [--seed N]\n",
                 qPrintable(problem));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt's own arguments: on Windows they come whole from the system, not
    // through the local 8-bit code page.
    const QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the random choices."), QStringLiteral("N"),
                      QStringLiteral("1")});
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(parser.errorText());
    const QStringList given = parser.positionalArguments();
    if (given.size() != 2)
        return usage(QStringLiteral("expected the number of records and the output file"));
    std::uint32_t records = 0;
    std::uint32_t seed = 0;
    if (!toCount(given.at(0), &records))
        return usage(QStringLiteral("not a number of records: %1").arg(given.at(0)));
    if (!toCount(parser.value(QStringLiteral("seed")), &seed))
        return usage(QStringLiteral("not a seed: %1").arg(parser.value(QStringLiteral("seed"))));

    QSaveFile out(given.at(1));
    if (!out.open(QIODevice::WriteOnly) || !writeSampleData(out, records, seed) || !out.commit()) {
        std::fprintf(stderr, "blistana-generate: %s: %s\n", qPrintable(given.at(1)), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
