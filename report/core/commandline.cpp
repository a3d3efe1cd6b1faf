#include "report/core/commandline.h"

#include "report/core/pricelist.h"
#include "report/core/revenue.h"
#include "report/core/washcsv.h"
#include "report/core/washindex.h"
#include "tools/check/tooltexts.h"

#include <QCommandLineParser>
#include <QSaveFile>

#include <algorithm>

namespace {

const char Usage[] = "upotreba: blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD --csv IZLAZ [--cenovnik CENOVNIK] [FAJL...]\n";
const char Help[] = "Upisuje pranja perioda (od i do ukljuceni) iz fajlova sa podacima u IZLAZ, kao\n"
                    "CSV (UTF-8, polja razdvojena sa ';'). Bez FAJL cita fajl kase.\n"
                    "Sa --cenovnik CSV ima i kolonu Cena, a na kraju se kaze prihod perioda i\n"
                    "koliko pranja nema cenu.\n"
                    "Izlazni kodovi: 0 sve procitano; 1 procitano, ali ima pranja sa nepoznatim\n"
                    "datumom ili je poslednji zapis nepotpun; 2 pogresni argumenti; 3 fajl ili\n"
                    "cenovnik nije procitan; 4 CSV nije upisan.\n";

constexpr ToolTexts Texts("blistana-izvestaj", Usage, Help);
const QString PriceListOption = QStringLiteral("--cenovnik");

} // namespace

bool wantsCommandLine(const QStringList &arguments)
{
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        if (arguments[at] == PriceListOption)
            ++at; // its file, whatever its name
        else if (arguments[at].startsWith(u'-') && !arguments[at].startsWith(PriceListOption + u'='))
            return true;
    }
    return false;
}

WindowArguments windowArguments(const QStringList &arguments)
{
    WindowArguments given{{}, defaultPriceListPath()};
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        if (arguments[at] == PriceListOption && at + 1 < arguments.size())
            given.priceList = arguments[++at];
        else if (arguments[at].startsWith(PriceListOption + u'='))
            given.priceList = arguments[at].mid(PriceListOption.size() + 1);
        else
            given.files.append(arguments[at]);
    }
    if (given.files.isEmpty())
        given.files.append(dataFilePath());
    return given;
}

int runCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Only parsed here: the usage and help texts above say what they do.
    const QCommandLineOption fromOption(QStringLiteral("od"), QString(), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption toOption(QStringLiteral("do"), QString(), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), QString(), QStringLiteral("IZLAZ"));
    const QCommandLineOption pricesOption(QStringLiteral("cenovnik"), QString(), QStringLiteral("CENOVNIK"));
    parser.addOptions({fromOption, toOption, csvOption, pricesOption});
    if (const std::optional<int> ended = Texts.parse(parser, arguments))
        return *ended;
    for (const QCommandLineOption &option : {fromOption, toOption, csvOption})
        if (!parser.isSet(option))
            return Texts.badUsage(QStringLiteral("nedostaje --%1").arg(option.names().constFirst()));
    const QDate from = QDate::fromString(parser.value(fromOption), Qt::ISODate);
    const QDate to = QDate::fromString(parser.value(toOption), Qt::ISODate);
    if (!from.isValid() || !to.isValid())
        return Texts.badUsage(QStringLiteral("datum nije oblika YYYY-MM-DD: %1")
                            .arg(from.isValid() ? parser.value(toOption) : parser.value(fromOption)));
    if (from > to)
        return Texts.badUsage(QStringLiteral("--od je posle --do"));

    std::optional<PriceBook> prices;
    if (parser.isSet(pricesOption)) {
        const PriceListRead read = readPriceList(parser.value(pricesOption));
        if (!read.problem.isEmpty()) {
            Texts.say(read.problem);
            return NotRead; // never guessed: no prices, no CSV that would pass for priced
        }
        prices.emplace(read.list);
    }

    QStringList paths = parser.positionalArguments();
    if (paths.isEmpty())
        paths.append(dataFilePath());
    std::vector<std::unique_ptr<CounterFile>> files;
    int exit = Clean;
    for (const QString &path : std::as_const(paths)) {
        files.push_back(loadCounterFile(path));
        if (const QString problem = loadProblem(*files.back()); !problem.isEmpty()) {
            Texts.say(problem);
            exit = NotRead;
        } else if (files.back()->loaded.outcome == LoadResult::Outcome::EndedInsideRecord) {
            Texts.say(QStringLiteral("%1: poslednji zapis je nepotpun").arg(path));
            exit = Findings;
        }
    }
    if (exit == NotRead)
        return exit; // a report without a counter's washes would pass for the whole

    const WashIndex index(std::move(files), DatumReader());
    const QString out = parser.value(csvOption);
    QSaveFile csv(out);
    if (!csv.open(QIODevice::WriteOnly) || !writeWashesCsv(csv, index, from, to, prices ? &*prices : nullptr) || !csv.commit()) {
        Texts.say(QStringLiteral("%1 nije upisan: %2").arg(out, csv.errorString()));
        return SaveFailed;
    }
    const std::size_t unreadable = index.unreadable().size();
    QString said = QStringLiteral("%1 pranja u periodu; nepoznat datum: %2").arg(index.between(from, to).size()).arg(unreadable);
    if (prices) {
        const Revenue revenue = revenueOf(index, from, to, *prices);
        said += QStringLiteral("; prihod: %1; bez cene: %2 pranja").arg(moneyText(revenue.total)).arg(revenue.unpricedWashes);
    }
    Texts.say(said);
    return unreadable > 0 ? std::max<int>(exit, Findings) : exit;
}
