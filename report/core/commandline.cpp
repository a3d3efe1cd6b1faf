/*
 * Runs the report without a window: the arguments become a Request, outputs that may not be
 * written are refused, the price list and data files are read, and the CSV, pay sheet and PDF
 * asked for are written. wantsCommandLine and wantsPdf let a caller choose how to start,
 * windowArguments serves the window, and runCommandLine does the work. The order of its steps
 * matters: outputs are checked before anything is read, and each figure to be said is made before
 * the index is handed to the PDF writer, which takes it over.
 */
#include "report/core/commandline.h"

#include "report/core/counts/revenue.h"
#include "report/core/input/pricelist.h"
#include "report/core/input/samefile.h"
#include "report/core/output/comparisonview.h"
#include "report/core/output/outputguard.h"
#include "report/core/output/washcsv.h"
#include "report/core/serbian/parsertexts.h"
#include "report/core/serbian/serbian.h"
#include "tools/common/tooltexts.h"

#include <QCommandLineParser>
#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace {

const char Usage[] = "upotreba: blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD [--csv IZLAZ] [--pdf IZLAZ] [--obracun IZLAZ]\n"
                     "                         [--cenovnik CENOVNIK] [FAJL...]\n";
const char Help[] =
    "Upisuje pranja perioda (od i do ukljuceni) iz fajlova sa podacima: sa --csv u\n"
    "IZLAZ kao CSV, sa --pdf ceo izvestaj na A4 stranama, isti kao \"Sacuvaj PDF\" u\n"
    "prozoru, sa --obracun obracun radnika, strana za svakog radnika, isti kao\n"
    "\"Sacuvaj obracun\" (trazi --cenovnik); bar jedno od toga. Bez FAJL cita fajl\n"
    "kase. Fajl naveden dva puta (i drugim putem ili preko linka) cita se jednom.\n"
    "CSV: UTF-8, polja razdvojena sa ';', redovi sa CR LF. Polje koje pocinje sa\n"
    "'=', '+', '-', '@', tabom ili CR, i posle razmaka, dobija apostrof ispred, da\n"
    "ga tabela prikaze kao tekst, a ne kao formulu ili broj; polje sa ';', ',', '\"'\n"
    "ili prelomom reda je pod navodnicima, a navodnici u njemu su udvojeni.\n"
    "Sa --cenovnik CSV ima i kolonu Cena, PDF i prihod, a na kraju se kaze prihod\n"
    "perioda i koliko pranja nema cenu. Posle toga, pranja (i sa cenovnikom prihod\n"
    "i prosecna cena) prethodnog perioda iste duzine i istog perioda pre godinu\n"
    "dana, sa promenom do ovog perioda.\n"
    "IZLAZ nikad nije fajl koji izvestaj cita niti fajl kase (njen dnevnik,\n"
    "zakljucavanje, rezervne kopije, nedovrseno cuvanje, folder za oporavak), ni\n"
    "cenovnik izvestaja, fascikla ili poseban fajl (uredjaj, cev): takav IZLAZ se\n"
    "odbija izlaznim kodom 2 i nista se ne upisuje. Izlaz se upisuje ceo ili nikako.\n"
    "Izlazni kodovi: 0 sve procitano; 1 procitano, ali ima pranja sa nepoznatim\n"
    "datumom ili je poslednji zapis nepotpun; 2 pogresni argumenti ili odbijen\n"
    "IZLAZ; 3 fajl ili cenovnik nije procitan; 4 CSV ili PDF nije upisan.\n";

constexpr ToolTexts Texts("blistana-izvestaj", Usage, Help);
// wantsCommandLine and windowArguments both match arguments against this text, and the latter cuts
// a value out by its length, so the dashes belong to it.
const QString PriceListOption = QStringLiteral("--cenovnik");

// True for the option alone or joined to its value by '=': --pdf and --pdf=a.pdf match, --pdfx
// does not, because the prefix compared ends in '='.
bool isPdfOption(const QString &argument)
{
    for (const QString &option : {QStringLiteral("--pdf"), QStringLiteral("--obracun")})
        if (argument == option || argument.startsWith(option + u'='))
            return true;
    return false;
}

// What the command line asks for.
struct Request
{
    // Both days are included; readRequest lets a Request through only with two valid dates and
    // `from` not after `to`.
    QDate from;
    QDate to;
    QStringList files;     // as given; the register's own when none is
    QString csvPath;       // empty: no CSV
    QString pdfPath;       // empty: no PDF
    QString paySheetPath;  // empty: no pay sheet
    QString priceListPath; // empty: no prices
};

// Fills `request`; the exit code when the arguments end the run instead
// (help, or a bad usage).
std::optional<int> readRequest(const QStringList &arguments, Request &request)
{
    QCommandLineParser parser;
    // Only parsed here: the usage and help texts above say what they do.
    const QCommandLineOption fromOption(QStringLiteral("od"), QString(), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption toOption(QStringLiteral("do"), QString(), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), QString(), QStringLiteral("IZLAZ"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QString(), QStringLiteral("IZLAZ"));
    const QCommandLineOption paySheetOption(QStringLiteral("obracun"), QString(), QStringLiteral("IZLAZ"));
    const QCommandLineOption pricesOption(QStringLiteral("cenovnik"), QString(), QStringLiteral("CENOVNIK"));
    parser.addOptions({fromOption, toOption, csvOption, pdfOption, paySheetOption, pricesOption});
    // The values are read only past this point: a code from parse ends the run at once.
    if (const std::optional<int> ended = Texts.parse(parser, arguments))
        return *ended;
    // An empty name would be taken for no output, or no price list, in silence.
    for (const QCommandLineOption &option : {csvOption, pdfOption, paySheetOption, pricesOption})
        if (parser.isSet(option) && parser.value(option).isEmpty())
            return Texts.badUsage(QStringLiteral("prazno ime fajla posle --%1").arg(option.names().constFirst()));
    // Each option here has a single name, kept without dashes, so the message puts them in front.
    for (const QCommandLineOption &option : {fromOption, toOption})
        if (!parser.isSet(option))
            return Texts.badUsage(QStringLiteral("nedostaje --%1").arg(option.names().constFirst()));
    if (!parser.isSet(csvOption) && !parser.isSet(pdfOption) && !parser.isSet(paySheetOption))
        return Texts.badUsage(QStringLiteral("nedostaje --csv, --pdf ili --obracun"));
    // Earnings are of priced washes: a pay sheet without prices would pay nothing.
    if (parser.isSet(paySheetOption) && !parser.isSet(pricesOption))
        return Texts.badUsage(QStringLiteral("--obracun trazi --cenovnik"));
    // Text that is no calendar day, such as 2024-02-30, gives an invalid QDate rather than a
    // neighbouring day, and is refused just below.
    request.from = QDate::fromString(parser.value(fromOption), Qt::ISODate);
    request.to = QDate::fromString(parser.value(toOption), Qt::ISODate);
    // One date is named even when both are wrong: the --od text, unless that one is valid.
    if (!request.from.isValid() || !request.to.isValid())
        return Texts.badUsage(QStringLiteral("datum nije oblika YYYY-MM-DD: %1")
                            .arg(request.from.isValid() ? parser.value(toOption) : parser.value(fromOption)));
    // Equal dates pass and make a period of one day.
    if (request.from > request.to)
        return Texts.badUsage(QStringLiteral("--od je posle --do"));

    request.files = parser.positionalArguments();
    // The default is put in the list here, so the later steps, the check of outputs against inputs
    // among them, treat it like a file that was named.
    if (request.files.isEmpty())
        request.files.append(dataFilePath());
    // From here on an empty path means the option was not given; that is unambiguous only because
    // empty names were refused above.
    request.csvPath = parser.isSet(csvOption) ? parser.value(csvOption) : QString();
    request.pdfPath = parser.isSet(pdfOption) ? parser.value(pdfOption) : QString();
    request.paySheetPath = parser.isSet(paySheetOption) ? parser.value(paySheetOption) : QString();
    request.priceListPath = parser.isSet(pricesOption) ? parser.value(pricesOption) : QString();
    return std::nullopt;
}

// Whether the outputs may be written, beside the files read; says why not.
bool outputsAllowed(const Request &request, const QStringList &inputs)
{
    // The option names serve the message about two outputs being one file; an output that was not
    // asked for stays in the array with an empty path and is passed over.
    const std::pair<const char *, QString> outputs[] = {
        {"--csv", request.csvPath}, {"--pdf", request.pdfPath}, {"--obracun", request.paySheetPath}};
    for (std::size_t at = 0; at < std::size(outputs); ++at) {
        const QString &out = outputs[at].second;
        if (out.isEmpty())
            continue;
        // An empty text means no objection. The price list is passed along with the inputs, so
        // that an output can be held against it too.
        if (const QString problem = outputProblem(out, inputs, request.priceListPath); !problem.isEmpty()) {
            Texts.say(problem);
            return false;
        }
        // Compares each output with those before it, so each pair is looked at once. With --csv a
        // --pdf a, the second round (at = 1) meets the first path and refuses, naming the --pdf
        // path as the one not written.
        for (std::size_t before = 0; before < at; ++before)
            if (!outputs[before].second.isEmpty() && sameFile(outputs[before].second, out)) {
                Texts.say(QStringLiteral("%1 nije upisan: to je isti fajl kao izlaz %2 %3")
                              .arg(out, QString::fromLatin1(outputs[before].first), outputs[before].second));
                return false;
            }
    }
    return true;
}

// Says what is wrong with the files read; the exit code it gives.
int sayLoadProblems(const std::vector<std::unique_ptr<CounterFile>> &files)
{
    int exit = Clean;
    for (const std::unique_ptr<CounterFile> &file : files) {
        if (const QString problem = loadProblem(*file); !problem.isEmpty()) {
            Texts.say(problem);
            exit = NotRead;
        } else if (file->loaded.outcome == LoadResult::Outcome::EndedInsideRecord) {
            Texts.say(QStringLiteral("%1: poslednji zapis je nepotpun").arg(file->path));
            exit = Findings;
        }
    }
    return exit;
}

// The last line said: the period's washes, unreadable dates and, priced, its revenue.
QString countsLine(const WashIndex &index, const Request &request, const PriceBook *prices)
{
    // The washes counted are those of the period, while the unreadable dates are those of the
    // whole index: a wash without a readable date cannot be placed in or out of the period.
    const std::size_t washes = index.between(request.from, request.to).size();
    // Plain digits, for scripts that read the line.
    QString said = QStringLiteral("%1 %2 u periodu; nepoznat datum: %3")
                       .arg(washes)
                       .arg(washesWord(washes))
                       .arg(index.unreadable().size());
    // Without prices the line ends after the unreadable dates, so a reader of it must not count on
    // the revenue part being there.
    if (prices) {
        const Revenue revenue = revenueOf(index, request.from, request.to, *prices);
        said += QStringLiteral("; prihod: %1; bez cene: %2 %3")
                    .arg(moneyText(revenue.total))
                    .arg(revenue.unpricedWashes)
                    .arg(washesWord(std::size_t(revenue.unpricedWashes)));
    }
    return said;
}

// Writes the CSV, the pay sheet and the PDF asked for; says why one was not written.
bool writeOutputs(const Request &request, std::unique_ptr<WashIndex> index, const PriceBook *prices,
                  const PdfWriter &writePdf, const PaySheetWriter &writePaySheet)
{
    // The outputs are written one after another and the first failure stops the rest; one already
    // written stays in place.
    if (!request.csvPath.isEmpty()) {
        QSaveFile csv(request.csvPath);
        // The order is open, write, commit, and a failure skips what follows. QSaveFile puts its
        // contents under the real name only in commit(), so when writing fails the file that was
        // there before keeps its old contents.
        if (!csv.open(QIODevice::WriteOnly) || !writeWashesCsv(csv, *index, request.from, request.to, prices) ||
            !csv.commit()) {
            Texts.say(QStringLiteral("%1 nije upisan: %2").arg(request.csvPath, csv.errorString()));
            return false;
        }
    }
    if (!request.paySheetPath.isEmpty()) {
        // `prices` cannot be null here: readRequest refuses --obracun without --cenovnik, and
        // runCommandLine ends when the price list has a problem.
        const QString problem = writePaySheet(request.paySheetPath, paySheetOf(*index, request.from, request.to, *prices));
        if (!problem.isEmpty()) {
            Texts.say(QStringLiteral("%1 nije upisan: %2").arg(request.paySheetPath, problem));
            return false;
        }
    }
    if (!request.pdfPath.isEmpty()) {
        // The writer takes ownership of the index, which is null here afterwards, so the PDF has
        // to stay the last output. It is given the path of the price list, not the PriceBook used
        // above.
        const QString problem = writePdf(request.pdfPath, std::move(index), request.from, request.to, request.priceListPath);
        if (!problem.isEmpty()) {
            Texts.say(QStringLiteral("%1 nije upisan: %2").arg(request.pdfPath, problem));
            return false;
        }
    }
    return true;
}

} // namespace

bool wantsCommandLine(const QStringList &arguments)
{
    // Starts at 1 to pass over the program's name.
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        // The argument after --cenovnik is skipped even when it begins with a dash: "--cenovnik
        // -cene a" is still for the window, while "a --od" is for the command line.
        if (arguments[at] == PriceListOption) {
            if (at + 1 == arguments.size() || arguments[at + 1].isEmpty())
                return true; // no file named: a bad usage, which the command line tells
            ++at;            // its file, whatever its name
        } else if (arguments[at] == PriceListOption + u'=') {
            return true;
        } else if (arguments[at].startsWith(u'-') && !arguments[at].startsWith(PriceListOption + u'=')) {
            return true;
        }
    }
    return false;
}

WindowArguments windowArguments(const QStringList &arguments)
{
    // The default price list stands until an argument replaces it; when --cenovnik is given more
    // than once, the last one wins.
    WindowArguments given{{}, defaultPriceListPath()};
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        // A --cenovnik with nothing after it would fall through to the data files below;
        // wantsCommandLine is true for such arguments, so ask it first.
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

bool wantsPdf(const QStringList &arguments)
{
    // The min keeps the start within an empty list, where stepping over the program's name would
    // pass the end.
    return std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()), arguments.end(), isPdfOption);
}

int runCommandLine(const QStringList &arguments, const PdfWriter &writePdf, const PaySheetWriter &writePaySheet)
{
    useSerbianParserTexts();
    Request request;
    if (const std::optional<int> ended = readRequest(arguments, request))
        return *ended;
    // The reduced list is used both for the check of outputs and for loading, so a file named
    // twice does not have its washes counted twice.
    const DistinctFiles distinct = distinctFiles(request.files);
    for (const DistinctFiles::Repeat &repeat : distinct.repeats)
        Texts.say(QStringLiteral("%1 je isti fajl kao %2: cita se jednom").arg(repeat.path, repeat.sameAs));
    // Every output is checked before anything is read or written.
    if (!outputsAllowed(request, distinct.files))
        return BadUsage;

    // Stays empty when no price list is named; the helpers below then get a null pointer and leave
    // prices out.
    std::optional<PriceBook> prices;
    if (!request.priceListPath.isEmpty()) {
        const PriceListRead read = readPriceList(request.priceListPath);
        if (!read.problem.isEmpty()) {
            Texts.say(read.problem);
            return NotRead; // never guessed: no prices, no output that would pass for priced
        }
        prices.emplace(read.list);
    }

    std::vector<std::unique_ptr<CounterFile>> files = loadCounterFiles(distinct.files);
    const int exit = sayLoadProblems(files);
    if (exit == NotRead)
        return exit; // a report without a counter's washes would pass for the whole

    // The index takes over the files, so `files` can no longer be used after this line; their load
    // problems have to be said before it.
    auto index = std::make_unique<WashIndex>(std::move(files), DatumReader());
    // This, the counts line and the comparison are all made now, because the index may be gone
    // once writeOutputs returns.
    const bool unreadable = !index->unreadable().empty();
    const QString said = countsLine(*index, request, prices ? &*prices : nullptr);
    const QStringList compared =
        comparisonLines(compareWithEarlier(*index, request.from, request.to, prices ? &*prices : nullptr), prices.has_value());
    if (!writeOutputs(request, std::move(index), prices ? &*prices : nullptr, writePdf, writePaySheet))
        return SaveFailed;
    // Said only after the outputs are written, so a run that fails to save ends without these
    // figures.
    Texts.say(said);
    for (const QString &line : compared)
        Texts.say(line);
    // Dates that could not be read raise a clean result to Findings, wherever in the files they
    // are; max keeps a higher code that was already set.
    return unreadable ? std::max<int>(exit, Findings) : exit;
}
