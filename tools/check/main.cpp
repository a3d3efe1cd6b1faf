// blistana-check FILE [--save OUT]: loads a data file as the register does,
// says what it holds and what the load met, and with --save writes the store
// back as the register's quit does. blistana-check --kopije [FILE]: the data
// file's dated copies instead (copiesreport.h).
#include "store/moddeklaracije.h"
#include "store/safekeeping/rewritemark.h"
#include "tools/check/copiesreport.h"
#include "tools/common/tooltexts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

const char Usage[] = "usage: blistana-check FILE [--save OUT]\n"
                     "       blistana-check --kopije [FILE]\n";
const char Help[] = "Loads a Blistana data file as the register does and says what it holds and\n"
                    "what the load met.\n"
                    "  --save OUT  then writes the store to OUT as the register does when it ends\n"
                    "Exit codes: 0 read to its end; 1 read, but a save would change it (an\n"
                    "incomplete last record, records with an empty plate); 2 bad arguments;\n"
                    "3 not read (missing, not opened, stopped at an I/O error, or a rewrite of it\n"
                    "cut short, which the register that began it finishes); 4 not saved.\n"
                    "  --kopije    lists the dated copies of FILE (the register's data file when\n"
                    "              none is given) here and in the second folder, and reads each;\n"
                    "              exit code 1 when one does not read to its end, or when the\n"
                    "              second folder has no good copy of the last 2 days.\n";

constexpr ToolTexts Texts("blistana-check", Usage, Help);

struct Counts
{
    std::uint64_t washes = 0;
    std::uint64_t emptyPlates = 0;
};

Counts count(const Zapisi &store)
{
    Counts counts;
    for (Zapisi::Slot slot = 1; slot <= store.lastSlot(); ++slot) {
        const Zapisi::RecordIds &ids = store.idsAt(slot);
        counts.emptyPlates += ids.plate == TextPool::Empty;
        counts.washes += ids.date != TextPool::Empty;
    }
    return counts;
}

// Says what the file holds and what the load met; returns the exit code.
int report(const Zapisi &store, const PlateList &plates, const LoadResult &loaded)
{
    const Counts counts = count(store);
    out(QStringLiteral("records: %1").arg(store.lastSlot()));
    out(QStringLiteral("cars: %1").arg(plates.rowCount()));
    out(QStringLiteral("washes: %1").arg(counts.washes));
    int exit = Clean;
    switch (loaded.outcome) {
    case LoadResult::Outcome::Complete:
        out(QStringLiteral("load: read to its end"));
        break;
    case LoadResult::Outcome::EndedInsideRecord:
        out(QStringLiteral("load: the last record is incomplete; its missing lines are taken as empty"));
        exit = Findings;
        break;
    case LoadResult::Outcome::ReadFailed:
        out(QStringLiteral("load: stopped at an I/O error after %1 records: %2").arg(loaded.records).arg(loaded.reason));
        exit = NotRead;
        break;
    case LoadResult::Outcome::NoFile:
    case LoadResult::Outcome::NotOpened:
    case LoadResult::Outcome::BeingWritten: // a reader of a running register's files only
    case LoadResult::Outcome::RewriteUnfinished:
        break; // said by the caller, which has no store to report
    }
    if (counts.emptyPlates > 0) {
        out(QStringLiteral("empty plates: %1 records; a save leaves them out").arg(counts.emptyPlates));
        exit = std::max<int>(exit, Findings);
    }
    return exit;
}

QString stageText(SaveResult::Stage stage)
{
    switch (stage) {
    case SaveResult::Stage::Backup:
        return QStringLiteral("the previous file could not be kept");
    case SaveResult::Stage::Open:
        return QStringLiteral("it could not be opened for writing");
    case SaveResult::Stage::Write:
        return QStringLiteral("writing failed");
    case SaveResult::Stage::Commit:
    case SaveResult::Stage::Replace:
        return QStringLiteral("the new file could not replace the old one");
    case SaveResult::Stage::Done:
        break;
    }
    return {};
}

// The register's quit: a file that was not read to its end is kept first.
int save(const Zapisi &store, const QString &path, const LoadResult &loaded)
{
    const SaveResult saved = SnimiPodatke(store, path, loaded.leftRecordsUnread() ? PreviousFile::KeepAsBackup : PreviousFile::Replace);
    if (!saved.ok()) {
        Texts.say(QStringLiteral("%1 was not saved: %2: %3").arg(path, stageText(saved.failedAt), saved.reason));
        if (saved.failedAt == SaveResult::Stage::Backup)
            Texts.say(QStringLiteral("the previous file was to be kept as %1").arg(saved.backupPath));
        return SaveFailed;
    }
    if (!saved.backupPath.isEmpty())
        out(QStringLiteral("kept: the previous %1 as %2").arg(path, saved.backupPath));
    out(QStringLiteral("saved: %1").arg(path));
    return Clean;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt's own arguments: on Windows they come whole from the system, not
    // through the local 8-bit code page.
    const QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // Only parsed here: the usage and help texts above say what they do.
    const QCommandLineOption saveOption(QStringLiteral("save"), QString(), QStringLiteral("OUT"));
    parser.addOption(saveOption);
    const QCommandLineOption copiesOption(QStringLiteral("kopije"));
    parser.addOption(copiesOption);
    if (const std::optional<int> ended = Texts.parse(parser, QCoreApplication::arguments()))
        return *ended;
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(copiesOption)) {
        if (parser.isSet(saveOption))
            return Texts.badUsage(QStringLiteral("--kopije saves nothing"));
        if (files.size() > 1)
            return Texts.badUsage(QStringLiteral("one data file at a time"));
        return reportCopies(files.isEmpty() ? dataFilePath() : files.at(0), QDate::currentDate());
    }
    if (files.size() != 1)
        return Texts.badUsage(files.isEmpty() ? QStringLiteral("no data file given")
                                        : QStringLiteral("one data file at a time"));
    const QString &path = files.at(0);
    // Half old, half new: the register whose pending file the mark names
    // puts it right at its next start.
    if (const QString pending = rewriteMarkOf(path); !pending.isEmpty()) {
        Texts.say(QStringLiteral("%1: a rewrite of it was cut short; the register that saves into %2 finishes it at its next start")
                      .arg(path, pending));
        return NotRead;
    }

    Zapisi store;
    PlateList plates;
    const LoadResult loaded = UcitajPodatke(store, plates, path);
    if (loaded.outcome == LoadResult::Outcome::NoFile) {
        Texts.say(QStringLiteral("%1: no such file").arg(path));
        return NotRead;
    }
    if (loaded.outcome == LoadResult::Outcome::NotOpened) {
        Texts.say(QStringLiteral("%1: cannot be opened: %2").arg(path, loaded.reason));
        return NotRead;
    }
    // A load that stops early leaves the plate list to its caller, as the
    // register's start does.
    OsveziTablice(store, plates);

    int exit = report(store, plates, loaded);
    if (parser.isSet(saveOption))
        exit = std::max(exit, save(store, parser.value(saveOption), loaded));
    return exit;
}
