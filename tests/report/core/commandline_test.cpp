#include "tests/report/support/counterfiles.h"
#include "tests/support/foldersnapshot.h"
#include "store/safekeeping/filelock.h"
#include "store/safekeeping/journal.h"
#include "tests/support/printers.h"
#include "tests/support/programrun.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct CliCase
{
    const char *name;
    QStringList arguments; // {dir}: the test's folder, holding kasa1.txt (early December),
                           // kasa2.txt (a second counter), kraj.txt (ends inside a record),
                           // and blistana.txt, the register's own, in the home folder {dir}
    int exitCode;
    QString err;       // its start; {dir} as above
    bool usage;        // whether the usage line ends it
    int csvRows;       // rows after the header in {dir}/out.csv; -1 when there is none
};

namespace {

// The program as a script runs it: no display at all; under `as`, a command
// that runs it as another user, when given.
ProgramRun runReport(const QStringList &arguments, const QString &home, const QStringList &as = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"HOME"_qs, home);
    QProcess process;
    process.setProcessEnvironment(environment);
    if (as.isEmpty())
        process.start(QStringLiteral(REPORT), arguments);
    else
        process.start(as.first(), as.mid(1) + QStringList{QStringLiteral(REPORT)} + arguments);
    return finishedRun(process);
}

const QByteArray Header = "\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n";
const QString Usage = u"upotreba: blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD --csv IZLAZ [FAJL...]\n"_qs;

class CommandLine : public testing::TestWithParam<CliCase>
{
protected:
    void SetUp() override
    {
        m_files.write(u"kasa1.txt"_qs, EarlyDecember);
        m_files.write(u"kasa2.txt"_qs, SecondCounter);
        m_files.write(u"blistana.txt"_qs, SecondCounter);
        m_files.write(u"kraj.txt"_qs, dataFileBytes(SecondCounter) + "BG1\r\nA\r\n");
    }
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
    EXPECT_TRUE(run.err.startsWith(filled(GetParam().err))) << qPrintable(run.err);
    EXPECT_EQ(run.err.endsWith(Usage), GetParam().usage) << qPrintable(run.err);
    EXPECT_TRUE(run.out.isEmpty());

    QFile csv(m_files.path(u"out.csv"_qs));
    if (GetParam().csvRows < 0) {
        EXPECT_FALSE(csv.exists());
        return;
    }
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_TRUE(bytes.startsWith(Header));
    EXPECT_EQ(bytes.count("\r\n") - 1, GetParam().csvRows);
}

const QStringList Period{u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/out.csv"_qs};

INSTANTIATE_TEST_SUITE_P(
    Runs, CommandLine,
    testing::Values(
        CliCase{"every_date_read", Period + QStringList{u"{dir}/kasa2.txt"_qs}, 0,
                u"blistana-izvestaj: 2 pranja u periodu; nepoznat datum: 0\n"_qs, false, 2},
        CliCase{"the_registers_own_file", Period, 0, u"blistana-izvestaj: 2 pranja u periodu; nepoznat datum: 0\n"_qs,
                false, 2},
        CliCase{"an_unreadable_date", Period + QStringList{u"{dir}/kasa1.txt"_qs}, 1,
                u"blistana-izvestaj: 6 pranja u periodu; nepoznat datum: 1\n"_qs, false, 6},
        CliCase{"two_counters", Period + QStringList{u"{dir}/kasa1.txt"_qs, u"{dir}/kasa2.txt"_qs}, 1,
                u"blistana-izvestaj: 8 pranja u periodu; nepoznat datum: 1\n"_qs, false, 8},
        CliCase{"ends_inside_a_record", Period + QStringList{u"{dir}/kraj.txt"_qs}, 1,
                u"blistana-izvestaj: {dir}/kraj.txt: poslednji zapis je nepotpun\n"_qs, false, 2},
        CliCase{"no_such_file", Period + QStringList{u"{dir}/kasa2.txt"_qs, u"{dir}/nema.txt"_qs}, 3,
                u"blistana-izvestaj: Fajl {dir}/nema.txt ne postoji.\n"_qs, false, -1},
        CliCase{"a_folder", Period + QStringList{u"{dir}"_qs}, 3,
                u"blistana-izvestaj: Fajl {dir} ne moze da se otvori: "_qs, false, -1},
        CliCase{"csv_not_written",
                {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/nema/out.csv"_qs,
                 u"{dir}/kasa2.txt"_qs},
                4, u"blistana-izvestaj: {dir}/nema/out.csv nije upisan: "_qs, false, -1},
        CliCase{"no_csv", {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-05"_qs}, 2,
                u"blistana-izvestaj: nedostaje --csv\n"_qs, true, -1},
        CliCase{"no_from", {u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/out.csv"_qs}, 2,
                u"blistana-izvestaj: nedostaje --od\n"_qs, true, -1},
        CliCase{"impossible_date", {u"--od"_qs, u"2026-02-30"_qs, u"--do"_qs, u"2026-12-05"_qs, u"--csv"_qs, u"{dir}/out.csv"_qs},
                2, u"blistana-izvestaj: datum nije oblika YYYY-MM-DD: 2026-02-30\n"_qs, true, -1},
        CliCase{"serbian_date", {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"5.12.2026."_qs, u"--csv"_qs, u"{dir}/out.csv"_qs},
                2, u"blistana-izvestaj: datum nije oblika YYYY-MM-DD: 5.12.2026.\n"_qs, true, -1},
        CliCase{"from_after_to", {u"--od"_qs, u"2026-12-05"_qs, u"--do"_qs, u"2026-12-01"_qs, u"--csv"_qs, u"{dir}/out.csv"_qs},
                2, u"blistana-izvestaj: --od je posle --do\n"_qs, true, -1},
        CliCase{"unknown_option", Period + QStringList{u"--sve"_qs}, 2, u"blistana-izvestaj: "_qs, true, -1}),
    [](const testing::TestParamInfo<CliCase> &info) { return std::string(info.param.name); });

TEST(CommandLine, HelpGoesToStandardOutput)
{
    CounterFiles files;
    const ProgramRun run = runReport({u"--help"_qs}, files.folder());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(Usage)) << qPrintable(run.out);
}

// Another account's register rewriting its data file in place: a file read
// then would be taken for the whole, and the washes not yet written again lost.
TEST(CommandLine, FileBeingRewrittenIsToldAndNotCounted)
{
    CounterFiles data;
    const QString path = data.write(u"kasa2.txt"_qs, SecondCounter);
    FileLock rewriting(LockByte::Rewrite);
    ASSERT_EQ(rewriting.take(path, false), FileLock::Outcome::Held);
    const ProgramRun run = runReport(Period.mid(0, 5) + QStringList{data.path(u"out.csv"_qs), path}, data.folder());
    EXPECT_EQ(run.exitCode, 3) << qPrintable(run.err);
    EXPECT_TRUE(run.err.startsWith(u"blistana-izvestaj: Fajl %1 se upravo upisuje"_qs.arg(path))) << qPrintable(run.err);
    EXPECT_FALSE(QFileInfo::exists(data.path(u"out.csv"_qs)));
}

TEST(CommandLine, ChangesNothingInTheDataFilesFolder)
{
    CounterFiles data;
    const QString path = data.write(u"blistana.txt"_qs, EarlyDecember);
    data.write(u"kraj.txt"_qs, dataFileBytes(SecondCounter) + "BG1\r\n");
    const auto before = snapshot(data.folder());
    CounterFiles out;
    const ProgramRun run = runReport(Period.mid(0, 5) + QStringList{out.path(u"out.csv"_qs), path, data.path(u"kraj.txt"_qs)},
                              data.folder());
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
    const QString journal = journalPlaces(path, recoveryFolder()).beside.journal;
    data.write(QFileInfo(journal).fileName(),
               dataFileBytes({wash(Yaris, "Petar", "Pranje", "5.12.2026.")}) + "BG1\r\nA\r\nGolf\r\n");
    const auto before = snapshot(data.folder());
    CounterFiles out;
    const ProgramRun run = runReport(Period.mid(0, 5) + QStringList{out.path(u"out.csv"_qs), path}, data.folder());
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    QFile csv(out.path(u"out.csv"_qs));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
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
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(files.folder(), open));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));

    const ProgramRun run = runReport(Period.mid(0, 5) + QStringList{files.path(u"out.csv"_qs), path}, files.folder(),
                                    {setpriv, u"--reuid=65534"_qs, u"--regid=65534"_qs, u"--clear-groups"_qs});
    EXPECT_EQ(run.exitCode, 3) << qPrintable(run.err);
    EXPECT_TRUE(run.err.startsWith(u"blistana-izvestaj: Fajl %1 ne moze da se otvori: "_qs.arg(path))) << qPrintable(run.err);
    EXPECT_FALSE(QFile::exists(files.path(u"out.csv"_qs)));
}

} // namespace
