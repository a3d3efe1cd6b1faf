// The data file or its folder taken away while the register runs: Windows
// keeps the name of a file that is held open, and a folder that holds one,
// until the register lets go, so these are POSIX only.

#include "tests/support/printers.h"
#include "tests/ui/support/mainwindow.h"

#include <QDir>
#include <QFile>

namespace {

} // namespace

TEST_F(MainWindowTest, IzlazSavesOnceAndEnds)
{
    writeDataFile(TwoCars);
    start();
    QFile::remove(dataFile());
    click("cmdQuit");
    EXPECT_EQ(readDataFile(), TwoCars);
    EXPECT_EQ(ends, 1);

    // Closing the window as the program ends must not save a second time.
    QFile::remove(dataFile());
    window->close();
    EXPECT_FALSE(QFile::exists(dataFile()));
    EXPECT_EQ(ends, 1);
}

TEST_F(MainWindowTest, FailedSaveIsReportedAndCanBeTriedAgain)
{
    writeDataFile(TwoCars);
    start();
    // The folder vanishes while the program runs; the operator restores it.
    ASSERT_TRUE(QDir(m_dir.path()).removeRecursively());
    messages.answer = [this] {
        QDir().mkpath(m_dir.path());
        return FakeMessages::SaveFailedChoice::TryAgain;
    };
    click("cmdQuit");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(dataFile()));
    EXPECT_TRUE(messages.shown.at(0).contains(u"Podaci nisu snimljeni"));
    EXPECT_EQ(readDataFile(), TwoCars);
    EXPECT_EQ(ends, 1);
}

TEST_F(MainWindowTest, OperatorMayQuitWithoutSaving)
{
    start();
    ASSERT_TRUE(QDir(m_dir.path()).removeRecursively());
    messages.answer = [] { return FakeMessages::SaveFailedChoice::QuitWithoutSaving; };
    click("cmdQuit");
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_FALSE(QFile::exists(dataFile()));
    EXPECT_EQ(ends, 1);
}

TEST_F(MainWindowTest, EndOfTheSessionWithAFailedSaveLeavesTheRunForTheNextStart)
{
    writeDataFile(TwoCars);
    start();
    lookUp(u"BG1"_qs);
    click("Command3");
    click("cmdNewWash");
    // The data file's place is taken by a folder, so no file can go there.
    ASSERT_TRUE(QFile::remove(dataFile()));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("blistana.txt")));
    window->endSession();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(messages.shown.isEmpty()) << "nobody is there to answer";

    window.reset();
    ASSERT_TRUE(QDir(m_dir.path()).rmdir(QStringLiteral("blistana.txt")));
    start();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(window->store().lastSlot(), 4u);
    EXPECT_EQ(window->store().at(4).Datum, u"15.12.2026.");
}
