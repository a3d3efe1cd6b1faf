#include "store/safekeeping/rewritemark.h"
#include "tests/support/printers.h"
#include "tests/tools/checkrun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

const QString Usage = QStringLiteral("usage: blistana-check FILE [--save OUT]\n"
                                     "       blistana-check --kopije [FILE]\n");

// The report of the fixture complete.txt.
const QString CompleteReport = QStringLiteral("records: 5\ncars: 2\nwashes: 3\nload: read to its end\n");

} // namespace

// Declared outside the unnamed namespace, where GoogleTest's lookup by the type's namespace finds
// the global PrintTo template that prints a case by its name.
struct ReportCase
{
    const char *name;
    QStringList arguments; // "{dir}" stands for an empty folder of the test's own
    int exitCode;
    QString out;    // exactly; "{eio}" stands for the system's words for an I/O error
    // Only the start is compared, since what follows can be the system's own words, as after
    // "cannot be opened: ".
    QString err;    // its start
    bool usage;     // whether the usage line ends what went to stderr
};

class CheckReport : public testing::TestWithParam<ReportCase>
{
protected:
    // Takes the text by value, so the replacing works on a copy and the shared parameter stays as
    // it is. The folder's path is known only once the fixture exists, which is why the table holds
    // placeholders.
    QString filled(QString text) const
    {
        return text.replace(QStringLiteral("{dir}"), m_dir.path()).replace(QStringLiteral("{eio}"), qt_error_string(EIO));
    }

    QTemporaryDir m_dir;
};

TEST_P(CheckReport, SaysWhatTheFileHoldsAndWhatTheLoadMet)
{
    QStringList arguments;
    for (const QString &argument : GetParam().arguments)
        arguments.append(filled(argument));
    // The arguments and the expected texts are filled from the same folder, so a path that the
    // program repeats matches exactly.
    const ProgramRun run = runCheck(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.out, filled(GetParam().out));
    EXPECT_TRUE(run.err.startsWith(filled(GetParam().err))) << qPrintable(run.err);
    // Compared both ways: a row without usage fails when the usage line ends the error text.
    EXPECT_EQ(run.err.endsWith(Usage), GetParam().usage) << qPrintable(run.err);
}

// A function and not a list inside INSTANTIATE_TEST_SUITE_P, because a preprocessor condition
// within a macro's arguments is undefined. The counts can be checked against complete.txt with its
// 5 records, 2 cars and 3 washes: the truncated file's incomplete record still counts, as a sixth
// record and a third car. The file with empty plates has 7 records and 4 washes, so one of its two
// extra records counts as a wash and the other only as a record.
std::vector<ReportCase> reportCases()
{
    std::vector<ReportCase> cases{
        {"complete", {fixture(u"complete.txt"_qs)}, 0, CompleteReport, {}, false},
        {"truncated",
         {fixture(u"truncated.txt"_qs)},
         1,
         u"records: 6\ncars: 3\nwashes: 3\n"
         "load: the last record is incomplete; its missing lines are taken as empty\n"_qs,
         {},
         false},
        {"empty_plate",
         {fixture(u"empty-plate.txt"_qs)},
         1,
         u"records: 7\ncars: 2\nwashes: 4\nload: read to its end\n"
         "empty plates: 2 records; a save leaves them out\n"_qs,
         {},
         false},
        {"missing", {u"{dir}/none.txt"_qs}, 3, {}, u"blistana-check: {dir}/none.txt: no such file\n"_qs, false},
        {"folder", {u"{dir}"_qs}, 3, {}, u"blistana-check: {dir}: cannot be opened: "_qs, false},
        {"no_file", {}, 2, {}, u"blistana-check: no data file given\n"_qs, true},
        {"two_files", {u"a.txt"_qs, u"b.txt"_qs}, 2, {}, u"blistana-check: one data file at a time\n"_qs, true},
        {"unknown_option", {u"--sve"_qs, u"a.txt"_qs}, 2, {}, u"blistana-check: "_qs, true},
        {"save_without_a_file", {fixture(u"complete.txt"_qs), u"--save"_qs}, 2, {}, u"blistana-check: "_qs, true},
    };
#ifdef Q_OS_LINUX
    // Reading its own memory from the start fails at once.
    cases.push_back({"read_error",
                     {u"/proc/self/mem"_qs},
                     3,
                     u"records: 0\ncars: 0\nwashes: 0\nload: stopped at an I/O error after 0 records: {eio}\n"_qs,
                     {},
                     false});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckReport, testing::ValuesIn(reportCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CheckReport, HelpTellsTheUsageAndTheExitCodes)
{
    const ProgramRun run = runCheck({u"--help"_qs});
    EXPECT_TRUE(run.out.startsWith(Usage)) << qPrintable(run.out);
    // The exit codes 0 to 4 are the ones the other tests here expect; a change to one has to reach
    // the help text too.
    for (const char *code : {"0 read to its end", "1 read, but", "2 bad arguments", "3 not read", "4 not saved"})
        EXPECT_TRUE(run.out.contains(QLatin1String(code))) << code;
}

struct SaveCase
{
    const char *name;
    QString file;
    int exitCode;
    QByteArray appended; // to the bytes of complete.txt, the file the save must write
};

class CheckSave : public testing::TestWithParam<SaveCase>
{
protected:
    QTemporaryDir m_dir;
};

// The save writes what the register's quit would: whole records, none with
// an empty plate.
TEST_P(CheckSave, WritesTheStoreAsTheRegisterDoes)
{
    const QString saved = m_dir.filePath(u"saved.txt"_qs);
    const ProgramRun run = runCheck({fixture(GetParam().file), u"--save"_qs, saved});
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.out.endsWith(u"saved: "_qs + saved + u'\n')) << qPrintable(run.out);
    // Nothing goes to the error output even where the exit code is 1: what the load met is told in
    // the report.
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(readWholeFile(saved), readWholeFile(fixture(u"complete.txt"_qs)) + GetParam().appended);
}

// The truncated row ends in a whole record of six lines, two with text and four empty, as the save
// writes out the lines that were missing. The row with empty plates appends nothing: without those
// 2 of its 7 records, the 5 of complete.txt are left.
INSTANTIATE_TEST_SUITE_P(Cases, CheckSave,
                         testing::Values(SaveCase{"complete", u"complete.txt"_qs, 0, {}},
                                         SaveCase{"truncated", u"truncated.txt"_qs, 1, "KG1AA\r\nMali\r\n\r\n\r\n\r\n\r\n"},
                                         SaveCase{"empty_plate", u"empty-plate.txt"_qs, 1, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

// A file whose rewrite in place was cut short holds neither its old records
// nor the new ones: it is not read, and nothing is saved from it.
TEST(CheckSave, FileWhoseRewriteWasCutShortIsNeitherReadNorSaved)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"blistana.txt"_qs);
    ASSERT_TRUE(QFile::copy(fixture(u"complete.txt"_qs), file));
    const QString pending = dir.filePath(u"recovery/blistana.txt.new"_qs);
    ASSERT_EQ(markRewrite(file, pending), u"");
    if (rewriteMarkOf(file).isEmpty())
        GTEST_SKIP() << "this file system keeps no marks on files";
    const QString saved = dir.filePath(u"saved.txt"_qs);
    const ProgramRun run = runCheck({file, u"--save"_qs, saved});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.isEmpty()) << qPrintable(run.out);
    EXPECT_TRUE(run.err.contains(u"a rewrite of it was cut short"_qs) && run.err.contains(pending)) << qPrintable(run.err);
    EXPECT_FALSE(QFileInfo::exists(saved));
}

TEST(CheckSave, SaveThatFailsIsReportedAfterTheLoad)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(u"no/such/folder/saved.txt"_qs);
    const ProgramRun run = runCheck({fixture(u"complete.txt"_qs), u"--save"_qs, saved});
    // The failed save decides the exit code: the same file without a save gives 0.
    EXPECT_EQ(run.exitCode, 4);
    // The whole output is compared, so a "saved:" line after a failed save would show here.
    EXPECT_EQ(run.out, CompleteReport);
    EXPECT_TRUE(run.err.startsWith(u"blistana-check: "_qs + saved + u" was not saved: it could not be opened for writing: "_qs))
        << qPrintable(run.err);
}

#ifdef Q_OS_LINUX
// As the register does, a file that could not be read to its end is kept
// before the save replaces it.
TEST(CheckSave, ReadErrorKeepsThePreviousFileFirst)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(u"saved.txt"_qs);
    QFile previous(saved);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly) && previous.write("OLD") == 3);
    // Closing writes out QFile's buffer, so the old bytes are in the file before the program
    // starts.
    previous.close();
    const ProgramRun run = runCheck({u"/proc/self/mem"_qs, u"--save"_qs, saved});
    // The save succeeds, yet the exit code still tells of the load that failed.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.endsWith(u"kept: the previous "_qs + saved + u" as "_qs + saved + u".bak\nsaved: "_qs + saved
                                 + u'\n'))
        << qPrintable(run.out);
    EXPECT_EQ(readWholeFile(saved + u".bak"_qs), "OLD");
    // An empty file is expected, as no record was read before the error.
    EXPECT_EQ(readWholeFile(saved), QByteArray());
}

// Saved through a symbolic link, the file it leads to is replaced and the link
// stays; what is kept is the old bytes, not one more name of the link.
TEST(CheckSave, ReadErrorKeepsTheFileBehindALinkAsItWas)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"real.txt"_qs);
    const QString saved = dir.filePath(u"saved.txt"_qs);
    QFile previous(target);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly) && previous.write("OLD") == 3);
    previous.close();
    ASSERT_TRUE(QFile::link(target, saved));
    const ProgramRun run = runCheck({u"/proc/self/mem"_qs, u"--save"_qs, saved});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(QFileInfo(saved).isSymLink());
    EXPECT_EQ(readWholeFile(target), QByteArray());
    // The kept file is named after the link, not after real.txt. A second link in its place would
    // lead to the replaced, empty file and lose the old bytes.
    EXPECT_FALSE(QFileInfo(saved + u".bak"_qs).isSymLink());
    EXPECT_EQ(readWholeFile(saved + u".bak"_qs), "OLD");
}
#endif
