#include "tests/support/printers.h"
#include "tests/tools/checkrun.h"
#include "tests/ui/support/mainwindow.h"

#include <QRegularExpression>

namespace {

// A number that the checker's report gives on the line `name: number`.
long reported(const QString &report, const QString &name)
{
    const QRegularExpressionMatch match =
        QRegularExpression(u"^"_qs + name + u": (\\d+)$"_qs, QRegularExpression::MultilineOption).match(report);
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

} // namespace

struct Fixture
{
    const char *name;
    const char *file;
};

class CheckerAndRegister : public MainWindowTest, public testing::WithParamInterface<Fixture>
{
};

// One load path: the checker's save of a file and the register's save at
// its end, both from the same file, are the same bytes, and the checker
// counts what the register holds.
TEST_P(CheckerAndRegister, ReadAFileIntoTheSameStore)
{
    writeDataFile(readWholeFile(fixture(QString::fromLatin1(GetParam().file))));
    const QString checkerSaved = m_dir.filePath(u"checker.txt"_qs);
    const ProgramRun run = runCheck({dataFile(), u"--save"_qs, checkerSaved});
    ASSERT_NE(run.exitCode, -1);

    start();
    EXPECT_EQ(reported(run.out, u"records"_qs), long(window->store().lastSlot()));
    EXPECT_EQ(reported(run.out, u"cars"_qs), long(window->plates().rowCount()));
    click("cmdQuit");
    EXPECT_EQ(readDataFile(), readWholeFile(checkerSaved));
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckerAndRegister,
                         testing::Values(Fixture{"complete", "complete.txt"}, Fixture{"truncated", "truncated.txt"},
                                         Fixture{"empty_plate", "empty-plate.txt"}),
                         [](const auto &info) { return std::string(info.param.name); });
