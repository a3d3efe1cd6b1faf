/*
 * Runs the checker with --kopije in a separate process and compares its report and exit code with
 * copies the test has just laid down. The dated copies and the second folder's setting are written
 * in-process under a temporary home; the child finds them only through its environment, so the
 * paths built in the test and the variables set for the child must agree. Copies and settings have
 * to be in place before the run.
 */
#include "store/copies/copysettings.h"
#include "store/copies/datedcopies.h"
#include "tests/support/printers.h"
#include "tests/tools/checkrun.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two records of six lines, 20 and 42 bytes; the report must give both the total size and the
// second record's date.
const QByteArray Copied = "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\nBG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n15.12.2026.\r\n";

struct CopiesCase
{
    const char *name;
    int lastCopyDaysAgo; // of the copies' last save
    bool secondFolderSet;
    bool damagedCopyHere;
    int exitCode;
    const char *says; // a line the report must hold
};

// GoogleTest looks PrintTo up in the type's own namespace, here the unnamed one, so the global
// template for named cases is not found.
void PrintTo(const CopiesCase &c, std::ostream *os)
{
    *os << c.name;
}

class CheckCopies : public testing::TestWithParam<CopiesCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(home()) && QDir().mkpath(stick()));
    }
    QString home() const { return m_dir.filePath(u"home"_qs); }
    QString stick() const { return m_dir.filePath(u"stick"_qs); }
    QString dataFile() const { return home() + u"/blistana.txt"_qs; }

    // blistana-check --kopije with the test's home, as the register's owner runs it.
    ProgramRun runCopiesCheck()
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_qs, home());
        // A value inherited from the caller would take precedence over the defaults under HOME and
        // lead the child out of the temporary home.
        environment.remove(u"XDG_DATA_HOME"_qs);
        environment.remove(u"XDG_CONFIG_HOME"_qs);
        // Windows' places of the same folders.
        environment.insert(u"LOCALAPPDATA"_qs, home() + u"/.local/share"_qs);
        environment.insert(u"APPDATA"_qs, home() + u"/.config"_qs);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CHECKER), {u"--kopije"_qs, dataFile()});
        return finishedRun(process);
    }

    QTemporaryDir m_dir;
};

TEST_P(CheckCopies, ListsBothPlacesAndFailsWhenTheSecondFolderIsBehind)
{
    const CopiesCase &c = GetParam();
    const QDate today = QDate::currentDate();
    const CopyPlaces places = copyPlaces(dataFile(), stick(), home() + u"/.local/share/blistana"_qs,
                                         QSysInfo::machineHostName());
    ASSERT_EQ(keepDatedCopies(contentOf(Copied), dataFile(), places, today.addDays(-c.lastCopyDaysAgo)).secondFailure,
              QString());
    // The copies are in the stick folder either way; without the setting the report must not list
    // them.
    if (c.secondFolderSet) {
        ASSERT_EQ(setSecondCopyFolder(stick(), home() + u"/.config/blistana/blistana.conf"_qs), QString());
    }
    // The first 30 bytes end inside the second record, after "Go" of "Golf".
    if (c.damagedCopyHere)
        writeFile(places.here + u'/' + datedCopyName(dataFile(), today.addDays(-40)), Copied.first(30));

    const ProgramRun run = runCopiesCheck();
    EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.out) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << qPrintable(run.out);
    const QString copy = datedCopyName(dataFile(), today.addDays(-c.lastCopyDaysAgo));
    EXPECT_TRUE(run.out.contains(QDir::toNativeSeparators(places.here + u'/' + copy) + u"  "_qs
                                 + QString::number(Copied.size()) + u" bytes  2 records  last wash 15.12.2026.  read to its end"_qs))
        << qPrintable(run.out);
    EXPECT_EQ(run.out.contains(QDir::toNativeSeparators(places.second + u'/' + copy)), c.secondFolderSet)
        << qPrintable(run.out);
}

// Two and three days lie on either side of the limit: exit code 0, then 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCopies,
    testing::Values(CopiesCase{"today", 0, true, false, 0, "  last good copy: "},
                    CopiesCase{"two days ago", 2, true, false, 0, "(2 days ago)"},
                    CopiesCase{"three days ago", 3, true, false, 1, "overdue: "},
                    CopiesCase{"no second folder set", 0, false, false, 1, "second folder: none set"},
                    CopiesCase{"a copy that is not whole", 0, true, true, 1, "not whole: "}),
    [](const testing::TestParamInfo<CopiesCase> &info) {
        // Test names take only letters, digits and underscores: "two days ago" becomes
        // "two_days_ago".
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(uchar(c)) ? c : '_';
        return name;
    });

} // namespace
