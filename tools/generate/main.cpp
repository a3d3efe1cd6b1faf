// blistana-generate RECORDS OUT [--seed N]: writes a sample data file.
#include "tools/common/tooltexts.h"
#include "tools/generate/sampledata.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>

namespace {

const char Usage[] = "usage: blistana-generate RECORDS OUT [--seed N]\n";
const char Help[] = "Writes a sample data file of RECORDS records to OUT, as years at a busy\n"
                    "counter would leave it: each car's card on its first visit, then its washes.\n"
                    "The same RECORDS and seed always give the same bytes.\n"
                    "  --seed N  the seed of the random choices; 1 unless given\n"
                    "Exit codes: 0 written; 2 bad arguments; 4 not written.\n";

constexpr ToolTexts Texts("blistana-generate", Usage, Help);

bool toCount(const QString &text, std::uint32_t *value)
{
    bool ok = false;
    *value = text.toUInt(&ok);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt's own arguments: on Windows they come whole from the system, not
    // through the local 8-bit code page.
    const QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // Only parsed here: the usage and help texts above say what they do.
    const QCommandLineOption seedOption(QStringLiteral("seed"), QString(), QStringLiteral("N"), QStringLiteral("1"));
    parser.addOption(seedOption);
    if (const std::optional<int> ended = Texts.parse(parser, QCoreApplication::arguments()))
        return *ended;
    const QStringList given = parser.positionalArguments();
    if (given.size() != 2)
        return Texts.badUsage(QStringLiteral("expected the number of records and the output file"));
    std::uint32_t records = 0;
    std::uint32_t seed = 0;
    if (!toCount(given.at(0), &records))
        return Texts.badUsage(QStringLiteral("not a number of records: %1").arg(given.at(0)));
    if (!toCount(parser.value(seedOption), &seed))
        return Texts.badUsage(QStringLiteral("not a seed: %1").arg(parser.value(seedOption)));

    QSaveFile out(given.at(1));
    if (!out.open(QIODevice::WriteOnly) || !writeSampleData(out, records, seed) || !out.commit()) {
        Texts.say(QStringLiteral("%1: %2").arg(given.at(1), out.errorString()));
        return SaveFailed;
    }
    return Clean;
}
