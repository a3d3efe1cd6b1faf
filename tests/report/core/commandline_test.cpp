/*
 * Runs the report program as a separate process, with a temporary folder as its home and working
 * folder, and checks its exit code, its messages and the files it leaves. Two tables of cases
 * drive the fixtures: one goes through options and inputs, the other through outputs that must be
 * refused. Each fixture lays out its files first, and {dir} in a case is replaced by that folder
 * just before the run. The tests after them build their own files for locks, journals,
 * permissions, PDFs and comparisons; one calls the argument parsing directly, without a process.
 */
#include "report/core/commandline.h"
#include "report/core/input/pricelist.h"
#include "store/safekeeping/filelock.h"
#include "store/safekeeping/companionfiles.h"
#include "tests/report/support/counterfiles.h"
#include "tests/support/foldersnapshot.h"
#include "tests/support/hosttool.h"
#include "tests/support/links.h"
#include "tests/support/printers.h"
#include "tests/support/programrun.h"
#include "tests/support/wine.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct CliCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, or GoogleTest rejects it.
    const char *name;
    QStringList arguments; // {dir}: the test's folder, holding kasa1.txt (early December),
                           // kasa2.txt (a second counter) with a symbolic link kasa2-link.txt
                           // and a hard link kasa2-tvrdi.txt to it, a folder a,
                           // kraj.txt (ends inside a record), cenovnik.csv (Pranje
                           // 1.200,50), los.csv (a price 12a), and blistana.txt, the
                           // register's own, in the home folder {dir}, which is also
                           // the working folder
    int exitCode;
    // Compared as a beginning, since the system's own error text or further lines may follow, in
    // words that a case cannot fix.
    QString err;       // its start; {dir} as above
    bool usage;        // whether the usage line ends it
    int csvRows;       // rows after the header in {dir}/out.csv; -1 when there is none
    // Left out by the cases that end up with one file, also when that file was named twice: a
    // repeated file does not bring the column in.
    bool counters = false; // whether it has the column Kasa, of more than one file
};

// An output that must be turned down. The test adds the period itself, so a case lists the output
// options, a price list where it needs one, and the files to read.
struct RefusedCase
{
    const char *name;
    QStringList arguments; // {dir} as for CliCase, the data file a/kasa.txt in it
    // Looked for right after " nije upisan: to je ", so it must begin with the first word of the
    // reason; what follows it is not compared.
    QString what;          // what the refusal says the output is
};

namespace {

// The program as a script runs it: no display at all; under `as`, a command
// that runs it as another user, when given.
ProgramRun runReport(const QStringList &arguments, const QString &home, const QStringList &as = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The two XDG folders would take precedence over HOME, and the program would then look for its
    // price list and the recovery folder in the account that runs the tests. Without the other
    // three it finds no display to fall back on.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"HOME"_qs, home);
#ifdef Q_OS_WIN
    // The recovery folder is in the account's local data there, and the default price list in its
    // roaming settings: where the home's are here.
    environment.insert(u"LOCALAPPDATA"_qs, QDir::toNativeSeparators(home + u"/.local/share"_qs));
    environment.insert(u"APPDATA"_qs, QDir::toNativeSeparators(home + u"/.config"_qs));
#endif
    QProcess process;
    process.setProcessEnvironment(environment);
    // Cases that name files without a folder, such as kasa2.txt or ./a/../kasa2.txt, count on the
    // home being the working folder as well.
    process.setWorkingDirectory(home);
    if (as.isEmpty())
        process.start(QStringLiteral(REPORT), arguments);
    else
        process.start(as.first(), as.mid(1) + QStringList{QStringLiteral(REPORT)} + arguments);
    return finishedRun(process);
}

// The first three bytes are the UTF-8 byte order mark. The literal is split after them because a
// hex escape takes in all hex digits that follow, and the D of Datum is one.
const QByteArray Header = "\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n";
const QByteArray PricedHeader = "\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga;Cena\r\n";
// Compared to the letter, spaces and line end included: it must close the error output after a bad
// usage and open the help, so a new option in the program's usage has to be added here too.
const QString Usage = u"upotreba: blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD [--csv IZLAZ] [--pdf IZLAZ] [--obracun IZLAZ]\n"
                      "                         [--cenovnik CENOVNIK] [FAJL...]\n"_qs;

// What the program told, with '/' between a path's names: it names the files
// it found in the system's way, and echoes arguments as given.
QString told(const QString &text)
{
    // Used where the expected text holds a path written with '/'. On a system whose separator is
    // '/' it changes nothing.
    return QDir::fromNativeSeparators(text);
}

// Makes the symbolic link `link`; where the system makes none, skips a case
// whose arguments name it.
void linkOrSkip(const QString &target, const QString &link, const QStringList &arguments)
{
    // A failed assertion or a skip here returns from this function alone, so SetUp goes on with
    // its next lines; GoogleTest then leaves out the test's body.
    if (symbolicLink(target, link))
        return;
    ASSERT_TRUE(underWine()) << "no symbolic link " << qPrintable(link);
    // A case that does not name the link still runs without it. The arguments are joined by line
    // breaks so that a name cannot be found across two of them.
    if (arguments.join(u'\n').contains(QFileInfo(link).fileName()))
        GTEST_SKIP() << WineMakesNoSymbolicLinks;
}

// The parameterised tests run under Runs/CommandLine. The plain tests further down share the
// suite's name but not this fixture, and make their own files.
class CommandLine : public testing::TestWithParam<CliCase>
{
protected:
    void SetUp() override
    {
        m_files.write(u"kasa1.txt"_qs, EarlyDecember);
        const QString second = m_files.write(u"kasa2.txt"_qs, SecondCounter);
        ASSERT_TRUE(QDir(m_files.folder()).mkdir(u"a"_qs));
        // The link points at the second counter, so a case can give one file under two names that
        // differ as text.
        linkOrSkip(second, m_files.path(u"kasa2-link.txt"_qs), GetParam().arguments);
        ASSERT_TRUE(hardLink(second, m_files.path(u"kasa2-tvrdi.txt"_qs)));
        m_files.write(u"blistana.txt"_qs, SecondCounter);
        // The second counter's records are whole, and one more breaks off after two fields. The
        // case that reads it therefore expects two washes, a message and exit code 1.
        m_files.write(u"kraj.txt"_qs, dataFileBytes(SecondCounter) + "BG1\r\nA\r\n");
        // The price is written with a point for thousands and a comma for decimals, and the empty
        // last field leaves it without a starting date, so it holds for the December washes.
        m_files.write(u"cenovnik.csv"_qs, QByteArray("Usluga;Cena;Od\r\nPranje;1.200,50;\r\n"));
        // The bad price stands in the second line, under the header, which is why the case expects
        // "red 2" in the message.
        m_files.write(u"los.csv"_qs, QByteArray("Usluga;Cena;Od\r\nPranje;12a;\r\n"));
    }
    // The tables are built before any folder exists, so they carry the mark {dir}, and it is
    // filled in here for the arguments and for the expected text alike.
    QString filled(QString text) const { return text.replace(u"{dir}"_qs, m_files.folder()); }

    CounterFiles m_files;
};

TEST_P(CommandLine, WritesTheCsvAndSaysWhatItMet)
{
    QStringList arguments;
    for (const QString &argument : GetParam().arguments)
        arguments.append(filled(argument));
    const ProgramRun run = runReport(arguments, m_files.folder());
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << qPrintable(run.err);
    EXPECT_TRUE(told(run.err).startsWith(filled(GetParam().err))) << qPrintable(run.err);
    // An equality and not a plain check, so that the usage line is also an error where a case does
    // not expect it, as after a file that cannot be opened.
    EXPECT_EQ(run.err.endsWith(Usage), GetParam().usage) << qPrintable(run.err);
    // The counts and the complaints go to standard error; a run that writes its report to a file
    // leaves standard output empty.
    EXPECT_TRUE(run.out.isEmpty());

    QFile csv(m_files.path(u"out.csv"_qs));
    // A run that failed must leave no file at all, not even an empty one, since a script could
    // take it for a month without washes.
    if (GetParam().csvRows < 0) {
        EXPECT_FALSE(csv.exists());
        return;
    }
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    const bool priced = GetParam().arguments.contains(u"--cenovnik"_qs);
    QByteArray header = priced ? PricedHeader : Header;
    // Two bytes before the end is just ahead of CR LF, so "...Usluga" and its line end become
    // "...Usluga;Kasa" and the same line end.
    if (GetParam().counters) // each wash's counter last
        header.insert(header.size() - 2, ";Kasa");
    // The header is compared together with its line end, so a column too many fails as surely as
    // one too few.
    EXPECT_TRUE(bytes.startsWith(header)) << bytes.left(80).constData();
    // The header has a line end of its own, so six washes make seven of them, and seven less one
    // is the six in the table.
    EXPECT_EQ(bytes.count("\r\n") - 1, GetParam().csvRows);
    if (priced) {
        // The list's 1.200,50 comes out as 1200,50: the decimal comma stays and the thousands
        // point goes.
        EXPECT_TRUE(bytes.contains("2026-12-01;BG001AA;A;Golf;Marko;Pranje;1200,50\r\n")) << bytes.constData();
    }
}

// The output's path must stay last. Other tests take the first five elements, which end with
// --csv, and put a path of their own after them.
const QStringList PeriodOptions{u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/out.csv"_qs};

// The exit codes expected here: 0 when all was read, 1 when the report is written but a date was
// unreadable or a record incomplete, 2 for a bad usage or a refused output, 3 when a data file or
// price list cannot be read, 4 when the output cannot be written. The counts follow from the
// files: kasa1.txt has 6 washes in the period and kasa2.txt has 2, so both give 8. In the priced
// case one of the 6 has no price, and 5 times 1.200,50 is 6.002,50.
const std::vector<CliCase> CliCases{
        CliCase{"every_date_read", PeriodOptions + QStringList{u"{dir}/kasa2.txt"_qs}, 0,
                u"blistana-izvestaj: 2 pranja u periodu; nepoznat datum: 0\n"_qs, false, 2},
#ifndef Q_OS_WIN
        // Windows' is c:\blistana.txt, which a test leaves alone: the installer's
        // test reads it with the installed report.
        CliCase{"the_registers_own_file", PeriodOptions, 0, u"blistana-izvestaj: 2 pranja u periodu; nepoznat datum: 0\n"_qs,
                false, 2},
#endif
        CliCase{"an_unreadable_date", PeriodOptions + QStringList{u"{dir}/kasa1.txt"_qs}, 1,
                u"blistana-izvestaj: 6 pranja u periodu; nepoznat datum: 1\n"_qs, false, 6},
        CliCase{"two_counters", PeriodOptions + QStringList{u"{dir}/kasa1.txt"_qs, u"{dir}/kasa2.txt"_qs}, 1,
                u"blistana-izvestaj: 8 pranja u periodu; nepoznat datum: 1\n"_qs, false, 8, true},
        CliCase{"ends_inside_a_record", PeriodOptions + QStringList{u"{dir}/kraj.txt"_qs}, 1,
                u"blistana-izvestaj: {dir}/kraj.txt: poslednji zapis je nepotpun\n"_qs, false, 2},
        CliCase{"same_file_twice", PeriodOptions + QStringList{u"{dir}/kasa2.txt"_qs, u"{dir}/kasa2.txt"_qs}, 0,
                u"blistana-izvestaj: {dir}/kasa2.txt je isti fajl kao {dir}/kasa2.txt: cita se jednom\n"_qs, false, 2},
        CliCase{"same_file_by_dots", PeriodOptions + QStringList{u"kasa2.txt"_qs, u"./a/../kasa2.txt"_qs}, 0,
                u"blistana-izvestaj: ./a/../kasa2.txt je isti fajl kao kasa2.txt: cita se jednom\n"_qs, false, 2},
        CliCase{"same_file_by_a_hard_link", PeriodOptions + QStringList{u"{dir}/kasa2.txt"_qs, u"{dir}/kasa2-tvrdi.txt"_qs}, 0,
                u"blistana-izvestaj: {dir}/kasa2-tvrdi.txt je isti fajl kao {dir}/kasa2.txt: cita se jednom\n"_qs, false, 2},
        CliCase{"same_file_by_a_symbolic_link",
                PeriodOptions + QStringList{u"{dir}/kasa2-link.txt"_qs, u"{dir}/kasa1.txt"_qs, u"{dir}/kasa2.txt"_qs}, 1,
                u"blistana-izvestaj: {dir}/kasa2.txt je isti fajl kao {dir}/kasa2-link.txt: cita se jednom\n"_qs, false, 8, true},
        CliCase{"no_such_file", PeriodOptions + QStringList{u"{dir}/kasa2.txt"_qs, u"{dir}/nema.txt"_qs}, 3,
                u"blistana-izvestaj: Fajl {dir}/nema.txt ne postoji.\n"_qs, false, -1},
        CliCase{"a_folder", PeriodOptions + QStringList{u"{dir}"_qs}, 3,
                u"blistana-izvestaj: Fajl {dir} ne moze da se otvori: "_qs, false, -1},
        CliCase{"csv_not_written",
                {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/nema/out.csv"_qs,
                 u"{dir}/kasa2.txt"_qs},
                4, u"blistana-izvestaj: {dir}/nema/out.csv nije upisan: "_qs, false, -1},
        CliCase{"no_csv", {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs}, 2,
                u"blistana-izvestaj: nedostaje --csv, --pdf ili --obracun\n"_qs, true, -1},
        CliCase{"no_from", {u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/out.csv"_qs}, 2,
                u"blistana-izvestaj: nedostaje --od\n"_qs, true, -1},
        CliCase{"impossible_date", {u"--od"_qs, u"2026-02-30"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/out.csv"_qs},
                2, u"blistana-izvestaj: datum nije oblika YYYY-MM-DD: 2026-02-30\n"_qs, true, -1},
        CliCase{"serbian_date", {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"5.12.2026."_qs, u"--csv"_qs, u"{dir}/out.csv"_qs},
                2, u"blistana-izvestaj: datum nije oblika YYYY-MM-DD: 5.12.2026.\n"_qs, true, -1},
        CliCase{"from_after_to", {u"--od"_qs, u"2026-12-05"_qs, u"--do"_qs, u"2026-12-01"_qs, u"--csv"_qs, u"{dir}/out.csv"_qs},
                2, u"blistana-izvestaj: --od je posle --do\n"_qs, true, -1},
        CliCase{"priced", PeriodOptions + QStringList{u"--cenovnik"_qs, u"{dir}/cenovnik.csv"_qs, u"{dir}/kasa1.txt"_qs}, 1,
                u"blistana-izvestaj: 6 pranja u periodu; nepoznat datum: 1; prihod: 6.002,50 din; bez cene: 1 pranje\n"_qs,
                false, 6},
        CliCase{"price_list_unreadable", PeriodOptions + QStringList{u"--cenovnik"_qs, u"{dir}/los.csv"_qs, u"{dir}/kasa2.txt"_qs}, 3,
                u"blistana-izvestaj: Cenovnik {dir}/los.csv, red 2: Cena: nije broj"_qs, false, -1},
        CliCase{"no_price_list", PeriodOptions + QStringList{u"--cenovnik"_qs, u"{dir}/nema.csv"_qs, u"{dir}/kasa2.txt"_qs}, 3,
                u"blistana-izvestaj: Cenovnik {dir}/nema.csv ne postoji.\n"_qs, false, -1},
        CliCase{"unknown_option", PeriodOptions + QStringList{u"--sve"_qs}, 2,
                u"blistana-izvestaj: Nepoznata opcija 'sve'.\n"_qs, true, -1},
        CliCase{"missing_value", {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs}, 2,
                u"blistana-izvestaj: Nedostaje vrednost posle '--csv'.\n"_qs, true, -1},
        CliCase{"empty_csv", {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u""_qs}, 2,
                u"blistana-izvestaj: prazno ime fajla posle --csv\n"_qs, true, -1},
        CliCase{"empty_pdf", PeriodOptions + QStringList{u"--pdf="_qs}, 2,
                u"blistana-izvestaj: prazno ime fajla posle --pdf\n"_qs, true, -1},
        CliCase{"empty_price_list", PeriodOptions + QStringList{u"--cenovnik"_qs, u""_qs, u"{dir}/kasa2.txt"_qs}, 2,
                u"blistana-izvestaj: prazno ime fajla posle --cenovnik\n"_qs, true, -1},
        CliCase{"pay_sheet_without_prices",
                {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--obracun"_qs, u"{dir}/obracun.pdf"_qs,
                 u"{dir}/kasa2.txt"_qs},
                2, u"blistana-izvestaj: --obracun trazi --cenovnik\n"_qs, true, -1},
        CliCase{"csv_a_folder",
                {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/a"_qs, u"{dir}/kasa2.txt"_qs},
                2, u"blistana-izvestaj: {dir}/a nije upisan: to je fascikla"_qs, false, -1}};

// Naming the runs after their cases lets a single one be picked with a filter, and a failure says
// which case it was.
INSTANTIATE_TEST_SUITE_P(Runs, CommandLine, testing::ValuesIn(CliCases),
                         [](const testing::TestParamInfo<CliCase> &info) { return std::string(info.param.name); });

TEST(CommandLine, LeavesTheWindowItsFilesAndItsPriceList)
{
    // With files and a price list alone the program opens its window. The value after --cenovnik
    // may itself begin with a dash, as -cene.csv does, without being taken for an option.
    EXPECT_FALSE(wantsCommandLine({u"izvestaj"_qs}));
    EXPECT_FALSE(wantsCommandLine({u"izvestaj"_qs, u"kasa1.txt"_qs, u"--cenovnik"_qs, u"-cene.csv"_qs}));
    EXPECT_FALSE(wantsCommandLine({u"izvestaj"_qs, u"--cenovnik=cene.csv"_qs}));
    // An output option is enough to choose the command line, even beside a price list that would
    // go with the window.
    EXPECT_TRUE(wantsCommandLine({u"izvestaj"_qs, u"--cenovnik"_qs, u"cene.csv"_qs, u"--csv"_qs, u"a.csv"_qs}));
    EXPECT_TRUE(wantsCommandLine({u"izvestaj"_qs, u"--help"_qs}));
    // A price list not named is a bad usage, told by the command line.
    EXPECT_TRUE(wantsCommandLine({u"izvestaj"_qs, u"--cenovnik"_qs, u""_qs}));
    EXPECT_TRUE(wantsCommandLine({u"izvestaj"_qs, u"--cenovnik="_qs}));
    EXPECT_TRUE(wantsCommandLine({u"izvestaj"_qs, u"kasa1.txt"_qs, u"--cenovnik"_qs}));

    // The price list's name stands between two files here: it must be taken out together with its
    // option, and the files must keep their order.
    const WindowArguments named = windowArguments({u"izvestaj"_qs, u"kasa1.txt"_qs, u"--cenovnik"_qs, u"cene.csv"_qs, u"kasa2.txt"_qs});
    EXPECT_EQ(named.files, (QStringList{u"kasa1.txt"_qs, u"kasa2.txt"_qs}));
    EXPECT_EQ(named.priceList, u"cene.csv");
    EXPECT_EQ(windowArguments({u"izvestaj"_qs, u"--cenovnik=cene.csv"_qs}).priceList, u"cene.csv");
    // Without arguments the window falls back on the register's data file and the default price
    // list. The expected paths are computed in this process, as the parsed ones are, so they agree
    // whatever its home is.
    const WindowArguments none = windowArguments({u"izvestaj"_qs});
    EXPECT_EQ(none.files, QStringList{dataFilePath()});
    EXPECT_EQ(none.priceList, defaultPriceListPath());
}

TEST(CommandLine, HelpGoesToStandardOutput)
{
    CounterFiles files;
    const ProgramRun run = runReport({u"--help"_qs}, files.folder());
    EXPECT_EQ(run.exitCode, 0);
    // Asked for, the usage is an answer and no error: it comes on standard output with exit code
    // 0, where a bad usage puts it on standard error with code 2.
    EXPECT_TRUE(run.out.startsWith(Usage)) << qPrintable(run.out);
    // A script that reads the CSV back learns what it did to the fields.
    for (const QString &words : {u"dobija apostrof ispred"_qs, u"polje sa ';', ',', '\"' ili prelomom reda"_qs})
        EXPECT_TRUE(run.out.simplified().contains(words)) << qPrintable(words);
}

// Another account's register rewriting its data file in place: a file read
// then would be taken for the whole, and the washes not yet written again lost.
TEST(CommandLine, FileBeingRewrittenIsToldAndNotCounted)
{
    CounterFiles data;
    const QString path = data.write(u"kasa2.txt"_qs, SecondCounter);
    // The lock is held by the test's own process, and the object has to live until the report has
    // ended, since the report must meet the file while it is locked.
    FileLock rewriting(LockByte::Rewrite);
    ASSERT_EQ(rewriting.take(path, false), FileLock::Outcome::Held);
    const ProgramRun run = runReport(PeriodOptions.mid(0, 5) + QStringList{data.path(u"out.csv"_qs), path}, data.folder());
    // Treated like an input that cannot be read: the same code, 3, and no CSV, instead of a report
    // on the part already written.
    EXPECT_EQ(run.exitCode, 3) << qPrintable(run.err);
    EXPECT_TRUE(told(run.err).startsWith(u"blistana-izvestaj: Fajl %1 se upravo upisuje"_qs.arg(path))) << qPrintable(run.err);
    EXPECT_FALSE(QFileInfo::exists(data.path(u"out.csv"_qs)));
}

TEST(CommandLine, ChangesNothingInTheDataFilesFolder)
{
    CounterFiles data;
    const QString path = data.write(u"blistana.txt"_qs, EarlyDecember);
    data.write(u"kraj.txt"_qs, dataFileBytes(SecondCounter) + "BG1\r\n");
    // Taken after both inputs are in place. The CSV goes to a second folder, since in this one it
    // would itself count as a change.
    const auto before = snapshot(data.folder());
    CounterFiles out;
    const ProgramRun run = runReport(PeriodOptions.mid(0, 5) + QStringList{out.path(u"out.csv"_qs), path, data.path(u"kraj.txt"_qs)},
                              data.folder());
    // Two reasons for code 1 come together, the unreadable date in the first file and the record
    // cut short in the second; a run that met trouble must leave the folder alone too.
    EXPECT_EQ(run.exitCode, 1) << qPrintable(run.err);
    EXPECT_EQ(snapshot(data.folder()), before);
}

// While the register runs, the washes made since its last save are in its
// journal: the report counts them, drops a torn last entry as the register
// does, and leaves both files as they were.
TEST(CommandLine, CountsTheWashesOfARunInProgress)
{
    CounterFiles data;
    const QString path = data.write(u"blistana.txt"_qs, SecondCounter); // two washes in the period
    // The journal's name is asked of the program's own code, so the test follows if the naming
    // changes. Of the places given, the one beside the data file is used.
    const QString journal = journalPlaces(path, recoveryFolder()).beside.journal;
    // One whole wash, then an entry that stops after three lines, as a write in progress would
    // leave it.
    data.write(QFileInfo(journal).fileName(),
               dataFileBytes({wash(Yaris, "Petar", "Pranje", "5.12.2026.")}) + "BG1\r\nA\r\nGolf\r\n");
    const auto before = snapshot(data.folder());
    CounterFiles out;
    const ProgramRun run = runReport(PeriodOptions.mid(0, 5) + QStringList{out.path(u"out.csv"_qs), path}, data.folder());
    // Code 0 although the last entry is torn: at the end of a journal that is expected while the
    // register runs, whereas the same cut in a data file gives code 1.
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    QFile csv(out.path(u"out.csv"_qs));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // Two washes from the data file and one from the journal make three rows; the torn entry adds
    // none.
    EXPECT_EQ(bytes.count("\r\n") - 1, 3) << bytes.constData();
    EXPECT_TRUE(bytes.contains("2026-12-05;NS009ZZ")) << bytes.constData();
    EXPECT_EQ(snapshot(data.folder()), before);
}

// Tests run as root, who reads any file; the program runs here as nobody.
TEST(CommandLine, SaysWhenAFileCannotBeRead)
{
    const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_qs);
    if (setpriv.isEmpty())
        GTEST_SKIP() << "no setpriv to run the program as another user";
    CounterFiles files;
    const QString path = files.write(u"blistana.txt"_qs, SecondCounter);
    // The other user needs to enter the folder and to write in it. Otherwise the run could fail
    // because of the folder, and the absence of a CSV would say nothing about the unreadable file.
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(files.folder(), open));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));

    // Changing the user alone would not do: the group and the supplementary groups are dropped as
    // well, so that none of root's rights to the file remain.
    const ProgramRun run = runReport(PeriodOptions.mid(0, 5) + QStringList{files.path(u"out.csv"_qs), path}, files.folder(),
                                    {setpriv, u"--reuid=65534"_qs, u"--regid=65534"_qs, u"--clear-groups"_qs});
    EXPECT_EQ(run.exitCode, 3) << qPrintable(run.err);
    EXPECT_TRUE(run.err.startsWith(u"blistana-izvestaj: Fajl %1 ne moze da se otvori: "_qs.arg(path))) << qPrintable(run.err);
    EXPECT_FALSE(QFile::exists(files.path(u"out.csv"_qs)));
}

// Every output a typo could name that would harm a file read or a file of a
// register's: refused before anything is read or written.
class RefusedOutput : public testing::TestWithParam<RefusedCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_files.folder()).mkpath(u"a"_qs));
        ASSERT_TRUE(QDir(m_files.folder()).mkpath(u".local/share/blistana"_qs));
        // The data file lies in a folder of its own, apart from the register's blistana.txt, so
        // that a refusal can tell the file being read from the register's own.
        const QString data = m_files.write(u"a/kasa.txt"_qs, SecondCounter);
        m_files.write(u"blistana.txt"_qs, EarlyDecember);
        m_files.write(u"cen.csv"_qs, QByteArray("Usluga;Cena;Od\r\nPranje;1.200,50;\r\n"));
        ASSERT_TRUE(QDir(m_files.folder()).mkpath(u".config/blistana-izvestaj"_qs));
        m_files.write(u".config/blistana-izvestaj/cenovnik.csv"_qs, QByteArray("Usluga;Cena;Od\r\n"));
        const QString backup = m_files.write(u"a/kasa.txt.bak"_qs, SecondCounter);
        m_files.write(u".local/share/blistana/0123456789-kasa.txt.journal"_qs, QByteArray());
        linkOrSkip(data, m_files.path(u"link.txt"_qs), GetParam().arguments);
        linkOrSkip(m_files.path(u"a"_qs), m_files.path(u"fascikla"_qs), GetParam().arguments);
        // The journal does not exist in this folder, so the link leads nowhere yet. Writing
        // through it would create a file that the register would then find as its journal.
        linkOrSkip(data + u".journal"_qs, m_files.path(u"dnevnik.csv"_qs), GetParam().arguments);
        ASSERT_TRUE(hardLink(data, m_files.path(u"tvrdi.txt"_qs)));
        // A hard link has an ordinary name that says nothing of the backup, so the two can be
        // matched only as the same file on disk; for that the backup has to exist.
        ASSERT_TRUE(hardLink(backup, m_files.path(u"kopija.csv"_qs)));
    }
    QString filled(QString text) const { return text.replace(u"{dir}"_qs, m_files.folder()); }

    CounterFiles m_files;
};

TEST_P(RefusedOutput, WritesNothingAndSaysWhy)
{
    QStringList arguments{u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs};
    for (const QString &argument : GetParam().arguments)
        arguments.append(filled(argument));
    // Taken once the fixture has laid out its files, so whatever differs after the run is the
    // program's doing.
    const auto before = snapshot(m_files.folder());
    const ProgramRun run = runReport(arguments, m_files.folder());
    EXPECT_EQ(run.exitCode, 2) << qPrintable(run.err);
    // The output's path comes before these words in the message, in the spelling the case used, so
    // the text is searched for and not compared from the start.
    EXPECT_TRUE(told(run.err).contains(u" nije upisan: to je "_qs + filled(GetParam().what))) << qPrintable(run.err);
    EXPECT_EQ(snapshot(m_files.folder()), before);
}

// Several of the names here, such as the lock, the pending save and the twelfth backup, belong to
// no file in the fixture: they must be refused by name before they exist. Two outputs are compared
// as well, so ./out and {dir}/out count as one file because the working folder is {dir}. Where a
// file is both the register's own and the one being read, the message gives the reading as the
// reason.
const std::vector<RefusedCase> RefusedCases{
        RefusedCase{"the_input_by_another_spelling", {u"--csv"_qs, u"./a/../a/kasa.txt"_qs, u"a/kasa.txt"_qs},
                    u"fajl koji izvestaj cita"_qs},
        RefusedCase{"the_input_by_a_hard_link", {u"--csv"_qs, u"{dir}/tvrdi.txt"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"fajl koji izvestaj cita"_qs},
        RefusedCase{"the_input_by_a_symbolic_link", {u"--csv"_qs, u"{dir}/link.txt"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"fajl koji izvestaj cita"_qs},
        RefusedCase{"the_input_as_pdf", {u"--pdf"_qs, u"{dir}/a/kasa.txt"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"fajl koji izvestaj cita"_qs},
        RefusedCase{"the_input_read_through_a_link", {u"--csv"_qs, u"{dir}/a/kasa.txt"_qs, u"{dir}/link.txt"_qs},
                    u"fajl koji izvestaj cita"_qs},
        RefusedCase{"the_journal", {u"--csv"_qs, u"{dir}/a/kasa.txt.journal"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"dnevnik fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"the_journal_through_a_linked_folder",
                    {u"--csv"_qs, u"{dir}/fascikla/kasa.txt.journal"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"dnevnik fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"a_link_to_the_journal_to_come", {u"--csv"_qs, u"{dir}/dnevnik.csv"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"dnevnik fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"the_saved_journal", {u"--csv"_qs, u"{dir}/a/kasa.txt.journal.saved"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"sacuvani dnevnik fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"the_lock", {u"--csv"_qs, u"{dir}/a/kasa.txt.lock"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"zakljucavanje fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"the_pending_save", {u"--pdf"_qs, u"{dir}/a/kasa.txt.new"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"nedovrseno cuvanje fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"the_backup", {u"--csv"_qs, u"{dir}/a/kasa.txt.bak"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"rezervna kopija fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"a_hard_link_to_the_backup", {u"--csv"_qs, u"{dir}/kopija.csv"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"rezervna kopija fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"a_later_backup", {u"--csv"_qs, u"{dir}/a/kasa.txt.bak12"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"rezervna kopija fajla {dir}/a/kasa.txt"_qs},
        RefusedCase{"a_journal_kept_aside", {u"--csv"_qs, u"{dir}/a/kasa.txt.journal.bak2"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"rezervna kopija fajla {dir}/a/kasa.txt"_qs},
#ifdef Q_OS_WIN
        RefusedCase{"the_registers_own_data_file", {u"--csv"_qs, u"C:/Blistana.txt"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"fajl sa podacima kase"_qs},
#else
        RefusedCase{"the_registers_own_data_file", {u"--csv"_qs, u"blistana.txt"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"fajl sa podacima kase"_qs},
        // Windows' own file is read by the installer's test alone.
        RefusedCase{"the_registers_own_read", {u"--csv"_qs, u"{dir}/blistana.txt"_qs}, u"fajl koji izvestaj cita"_qs},
#endif
        RefusedCase{"the_recovery_folder",
                    {u"--csv"_qs, u"{dir}/.local/share/blistana/izvestaj.csv"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"fajl u folderu za oporavak kase"_qs},
        RefusedCase{"the_price_list_in_use",
                    {u"--csv"_qs, u"./cen.csv"_qs, u"--cenovnik"_qs, u"{dir}/cen.csv"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"cenovnik izvestaja"_qs},
        RefusedCase{"the_default_price_list",
                    {u"--pdf"_qs, u"{dir}/.config/blistana-izvestaj/cenovnik.csv"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"cenovnik izvestaja"_qs},
        RefusedCase{"the_pay_sheet_onto_the_price_list",
                    {u"--obracun"_qs, u"{dir}/cen.csv"_qs, u"--cenovnik"_qs, u"{dir}/cen.csv"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"cenovnik izvestaja"_qs},
        RefusedCase{"the_pay_sheet_onto_the_input",
                    {u"--obracun"_qs, u"{dir}/a/kasa.txt"_qs, u"--cenovnik"_qs, u"{dir}/cen.csv"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"fajl koji izvestaj cita"_qs},
        RefusedCase{"csv_and_pay_sheet_the_same_file",
                    {u"--csv"_qs, u"{dir}/out"_qs, u"--obracun"_qs, u"./out"_qs, u"--cenovnik"_qs, u"{dir}/cen.csv"_qs,
                     u"{dir}/a/kasa.txt"_qs},
                    u"isti fajl kao izlaz --csv {dir}/out"_qs},
        RefusedCase{"csv_and_pdf_the_same_file",
                    {u"--csv"_qs, u"{dir}/out"_qs, u"--pdf"_qs, u"./a/../out"_qs, u"{dir}/a/kasa.txt"_qs},
                    u"isti fajl kao izlaz --csv {dir}/out"_qs}};

INSTANTIATE_TEST_SUITE_P(Outputs, RefusedOutput, testing::ValuesIn(RefusedCases),

    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

#ifndef Q_OS_WIN
// Tests run as root, who could have the pipe of /dev replaced: this one is
// in a folder of the test's own. A pipe in the file system is POSIX's.
TEST(CommandLine, WritesNothingOverAPipe)
{
    CounterFiles files;
    const QString path = files.write(u"blistana.txt"_qs, EarlyDecember);
    const QString pipe = files.path(u"cev"_qs);
    // Nobody reads from this pipe, and opening such a pipe for writing waits until somebody does,
    // so the program has to look at what the output is before it opens it.
    ASSERT_EQ(::mkfifo(qPrintable(pipe), 0666), 0);
    const ProgramRun run = runReport(PeriodOptions.mid(0, 5) + QStringList{pipe, path}, files.folder());
    EXPECT_EQ(run.exitCode, 2) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(u"cev nije upisan: to je poseban fajl"_qs)) << qPrintable(run.err);
    struct stat after = {};
    ASSERT_EQ(::stat(qPrintable(pipe), &after), 0);
    // Checks the kind of file and not just that the name exists: an output written aside and
    // renamed into place would leave an ordinary file here.
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}
#endif

// A month-end script's PDF: the window's report, the period's totals in it.
TEST(CommandLine, WritesThePdfOfTheReportWithOrWithoutTheCsv)
{
    CounterFiles files;
    files.write(u"kasa1.txt"_qs, EarlyDecember);
    files.write(u"kasa2.txt"_qs, SecondCounter);
    // Named from the working folder, as the PDF shows them: a long path is
    // cut short in its column.
    const QStringList inputs{u"kasa1.txt"_qs, u"kasa2.txt"_qs};
    const QStringList period{u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs};
    // The run without the CSV must come first. Both runs share the folder, and an out.csv left by
    // the other would fail the check that none was made.
    for (const bool withCsv : {false, true}) {
        const QString pdf = files.path(withCsv ? u"sa-csv.pdf"_qs : u"samo.pdf"_qs);
        const QStringList csv = withCsv ? QStringList{u"--csv"_qs, files.path(u"out.csv"_qs)} : QStringList{};
        const ProgramRun run = runReport(period + csv + QStringList{u"--pdf"_qs, pdf} + inputs, files.folder());
        EXPECT_EQ(run.exitCode, 1) << qPrintable(run.err); // kasa1.txt holds an unreadable date
        EXPECT_TRUE(run.err.startsWith(u"blistana-izvestaj: 8 pranja u periodu; nepoznat datum: 1\n"_qs)) << qPrintable(run.err);
        EXPECT_EQ(QFile::exists(files.path(u"out.csv"_qs)), withCsv);

        // The final dash sends the text to standard output, and -layout keeps the columns side by
        // side, so a file's name, count and share stay on one line for the patterns below: 6 of 8
        // washes is 75,0 % and 2 of 8 is 25,0 %.
        const QString words =
            QString::fromUtf8(hostToolOutput(QStringLiteral(PDFTOTEXT), {u"-layout"_qs, hostPath(pdf), u"-"_qs}));
        for (const QString &expected : {u"Period: 01.12.2026. - 05.12.2026."_qs, u"Pranja: 8"_qs, u"Nove kartice: 3"_qs,
                                        u"Pranja po danu"_qs, u"Petar"_qs})
            EXPECT_TRUE(words.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(words);
        // Each file with its share.
        for (const char *share : {"kasa1\\.txt +6 +75,0 %", "kasa2\\.txt +2 +25,0 %"})
            EXPECT_TRUE(words.contains(QRegularExpression(QString::fromLatin1(share)))) << share << "\n" << qPrintable(words);
    }
}

// One period everywhere: the PDF's as the CSV's, from before the year 100 too.
TEST(CommandLine, WritesThePdfOfAPeriodFromTheYear1)
{
    CounterFiles files;
    // The card alone is no wash, so two are expected. The one in the year 50 is counted only if
    // its four-digit year is taken as written and not moved into a later century.
    const QString input = files.write(u"kasa.txt"_qs, std::vector<Zapis>{Golf, wash(Golf, "Marko", "Pranje", "1.1.0050."),
                                                                          wash(Golf, "Marko", "Pranje", "1.12.2026.")});
    const QString pdf = files.path(u"out.pdf"_qs);
    const ProgramRun run = runReport({u"--od"_qs, u"0001-01-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--pdf"_qs, pdf, input},
                                     files.folder());
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.err.startsWith(u"blistana-izvestaj: 2 pranja u periodu; nepoznat datum: 0\n"_qs)) << qPrintable(run.err);
    const QString words = QString::fromUtf8(hostToolOutput(QStringLiteral(PDFTOTEXT), {u"-layout"_qs, hostPath(pdf), u"-"_qs}));
    // The year keeps its leading zeros in the heading, so the period reads the same as it was
    // asked for.
    EXPECT_TRUE(words.contains(u"Period: 01.01.0001. - 05.12.2026."_qs)) << qPrintable(words);
    EXPECT_TRUE(words.contains(u"Pranja: 2"_qs)) << qPrintable(words);
}

// The month's pay: a page a worker, in name order, without a cover page.
TEST(CommandLine, WritesThePaySheetAWorkerAPage)
{
    CounterFiles files;
    const QString input = files.write(u"kasa1.txt"_qs, EarlyDecember);
    // The second section, after the empty line, gives the workers' percentages. Its row has an
    // empty name and 40, and both workers on the sheet are paid by it.
    const QString prices = files.write(u"cenovnik.csv"_qs, QByteArray("Usluga;Cena;Od\r\nPranje;1.200,50;\r\n\r\nRadnik;Procenat\r\n;40\r\n"));
    const QString pdf = files.path(u"obracun.pdf"_qs);
    const ProgramRun run = runReport({u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--obracun"_qs, pdf,
                                      u"--cenovnik"_qs, prices, input},
                                     files.folder());
    EXPECT_EQ(run.exitCode, 1) << qPrintable(run.err); // an unreadable date
    // The tool ends each page with a form feed, so the text after the last one is empty and must
    // be dropped, or two pages would count as three.
    const QStringList pages = QString::fromUtf8(hostToolOutput(QStringLiteral(PDFTOTEXT), {u"-layout"_qs, hostPath(pdf), u"-"_qs}))
                                  .split(u'\f', Qt::SkipEmptyParts);
    // An assertion and not an expectation, because the lines below index both pages.
    ASSERT_EQ(pages.size(), 2) << qPrintable(pages.join(u"\n----\n"_qs));
    EXPECT_TRUE(pages[0].contains(u"Obracun: Jovan"_qs)) << qPrintable(pages[0]);
    // Runs of spaces between the columns are reduced to one before the search. Two washes at
    // 1.200,50 make 2.401,00, and 40 percent of that is 960,40.
    EXPECT_TRUE(pages[0].simplified().contains(u"Ukupno 2 2.401,00 din 960,40 din"_qs)) << qPrintable(pages[0]);
    EXPECT_TRUE(pages[1].contains(u"Obracun: Marko"_qs)) << qPrintable(pages[1]);
    EXPECT_TRUE(pages[1].contains(u"Bez cene: 1 pranje"_qs)) << qPrintable(pages[1]);
    // Marko has four washes, one of them without a price: three at 1.200,50 make 3.601,50, and 40
    // percent of that is 1.440,60.
    EXPECT_TRUE(pages[1].simplified().contains(u"Ukupno 4 1 3.601,50 din 1.440,60 din"_qs)) << qPrintable(pages[1]);
}

// After the counts, the period before and the year before, for a script's log.
TEST(CommandLine, ComparesWithTheEarlierPeriodsOnStandardError)
{
    CounterFiles files;
    const QString input = files.write(u"kasa1.txt"_qs, EarlyDecember);
    const QString prices = files.write(u"cenovnik.csv"_qs, QByteArray("Usluga;Cena;Od\r\nPranje;1.200,50;\r\n"));
    const ProgramRun run = runReport(PeriodOptions.mid(0, 5) + QStringList{files.path(u"out.csv"_qs), u"--cenovnik"_qs, prices, input},
                                     files.folder());
    EXPECT_EQ(run.exitCode, 1) << qPrintable(run.err);
    // The counts in the first line are left out, and the empty string at the end comes from the
    // last line break, so an extra line would fail. Five days are compared with the five before
    // them: from 1 wash to 6 is +500,0 %. A change from zero has no percentage and shows as a
    // dash. The average leaves out the wash without a price: 6.002,50 over 5 is 1.200,50.
    EXPECT_EQ(run.err.split(u'\n').mid(1),
              (QStringList{u"blistana-izvestaj: Prosecna cena pranja: 1.200,50 din"_qs,
                           u"blistana-izvestaj: Prethodni period (26.11.2026. - 30.11.2026.): 1 pranje (+500,0 %); "
                           "prihod 0,00 din (-); prosecna cena - (-)"_qs,
                           u"blistana-izvestaj: Isti period pre godinu dana (01.12.2025. - 05.12.2025.): 0 pranja (-); "
                           "prihod 0,00 din (-); prosecna cena - (-)"_qs,
                           QString()}));
}

TEST(CommandLine, WritesNoPdfWhereItCannot)
{
    CounterFiles files;
    const QString input = files.write(u"kasa2.txt"_qs, SecondCounter);
    const QString pdf = files.path(u"nema/out.pdf"_qs);
    const ProgramRun run = runReport({u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--pdf"_qs, pdf, input},
                                     files.folder());
    // The same code as for a CSV that cannot be written. The input is whole, so the folder that
    // does not exist is what stops the run, and the program must not create it.
    EXPECT_EQ(run.exitCode, 4) << qPrintable(run.err);
    EXPECT_TRUE(run.err.startsWith(u"blistana-izvestaj: %1 nije upisan: "_qs.arg(pdf))) << qPrintable(run.err);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
