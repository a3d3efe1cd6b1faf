#include "tests/support/printers.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ::PrintTo; // rows of the table below print by name

// The register started where it has no desktop to show its window on.
struct NoDesktopCase
{
    const char *name;
    const char *display; // nullptr: DISPLAY not set
};

class NoDesktop : public testing::TestWithParam<NoDesktopCase>
{
};

} // namespace

TEST_P(NoDesktop, SaysSoPlainlyAndExitsWithTwo)
{
    QTemporaryDir home; // the register must not touch a real data file
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs, u"QT_QPA_PLATFORM"_qs})
        environment.remove(name);
    if (GetParam().display)
        environment.insert(u"DISPLAY"_qs, QString::fromLatin1(GetParam().display));
    environment.insert(u"HOME"_qs, home.path());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BLISTANA_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit); // not Qt's abort
    EXPECT_EQ(program.exitCode(), 2);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(said.startsWith(u"Blistana je program sa prozorima: pokrenite ga na grafickoj radnoj povrsini.\n"))
        << said.toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath(u"blistana.txt"_qs)));
}

// No X server listens on display 59999.
INSTANTIATE_TEST_SUITE_P(Cases, NoDesktop,
                         testing::Values(NoDesktopCase{"no_display_set", nullptr},
                                         NoDesktopCase{"display_that_does_not_answer", ":59999"},
                                         NoDesktopCase{"display_name_not_understood", "nonsense"}),
                         [](const auto &info) { return std::string(info.param.name); });
