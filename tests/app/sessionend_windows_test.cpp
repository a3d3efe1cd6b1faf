// Windows ends a session by asking each program with a window whether it may
// (WM_QUERYENDSESSION), then telling it that it ends (WM_ENDSESSION), after
// which it ends the process. The register saves at the question, as at
// SIGTERM elsewhere, so a shutdown or a log-off loses nothing.

#include "app/register.h"
#include "store/moddeklaracije.h"
#include "tests/app/firstvisit.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

qsizetype recordsIn(const QString &path)
{
    Zapisi store;
    PlateList plates;
    return UcitajPodatke(store, plates, path).outcome == LoadResult::Outcome::Complete ? qsizetype(store.lastSlot())
                                                                                         : -1;
}

} // namespace

TEST(WindowsSession, EndSavesTheRunWhenWindowsAsksAndTheProgramEndsWhenItEnds)
{
    const QString dataFile = dataFilePath();
    if (QFile::exists(dataFile))
        GTEST_SKIP() << dataFile.toStdString() << " is there: a register's own data is never touched by a test";
    qsizetype recordsAtTheQuestion = -1;
    LRESULT mayEnd = FALSE;
    QTimer::singleShot(0, [&] {
        ASSERT_NO_FATAL_FAILURE(firstVisit());
        const HWND window = HWND(mainWindow()->winId());
        mayEnd = SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        recordsAtTheQuestion = recordsIn(dataFile);
        SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    });
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stillRunning.start(30'000);
    EXPECT_EQ(runRegister(), 0);
    EXPECT_EQ(mayEnd, TRUE) << "the register lets the session end";
    EXPECT_EQ(recordsAtTheQuestion, 2) << "the card and its wash are in the data file before Windows ends the process";
    QFile::remove(dataFile);
    for (const char *companion : {".journal", ".lock"})
        QFile::remove(dataFile + QLatin1String(companion));
}
