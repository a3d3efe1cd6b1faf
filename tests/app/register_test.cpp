#include "app/register.h"
#include "store/moddeklaracije.h"
#include "tests/app/firstvisit.h"
#include "tests/support/printers.h"
#include "tests/ui/support/newcard.h"
#include "tests/ui/support/windowhelpers.h"
#include "ui/main/frmblistana.h"
#include "ui/toolkit/sessionend.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

void firstVisitThenIzlaz()
{
    firstVisit();
    click(*mainWindow(), "cmdQuit");
}

// The register with its real services: the data file in the home folder,
// the system clock and the user's regional settings (German here, whose
// short date is dd.MM.yy).
class Register : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QLocale::system().name(), u"de_DE") << "run with LC_ALL=de_DE.UTF-8, as CTest does";
        m_home = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toLocal8Bit());
    }

    void TearDown() override { qputenv("HOME", m_home); }

    QString dataFile() const { return m_dir.filePath(u"blistana.txt"_qs); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
};

} // namespace

TEST_F(Register, IzlazEndsTheEventLoopAndAWashIsDatedTodayInTheShortFormat)
{
    const QDate before = QDate::currentDate();
    QTimer::singleShot(0, firstVisitThenIzlaz);
    // Should "Izlaz" leave the event loop running, this ends it, failing.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stillRunning.start(30'000);
    EXPECT_EQ(runRegister(), 0);
    const QDate after = QDate::currentDate();

    Zapisi store;
    PlateList plates;
    ASSERT_EQ(UcitajPodatke(store, plates, dataFile()).outcome, LoadResult::Outcome::Complete);
    ASSERT_EQ(store.lastSlot(), 2u);
    const QString datum = store.at(2).Datum;
    EXPECT_EQ(store.at(2).Radnik, u"Pera");
    EXPECT_TRUE(datum == before.toString(u"dd.MM.yy"_qs) || datum == after.toString(u"dd.MM.yy"_qs))
        << datum.toStdString();
}

// The session manager asks the program to save when the session ends; a
// request that comes again, or a signal after it, writes nothing more.
TEST_F(Register, SaveRequestOfTheSessionManagerSavesOnce)
{
    QTimer::singleShot(0, [this] {
        ASSERT_NO_FATAL_FAILURE(firstVisit());
        auto *sessionEnd = mainWindow()->findChild<toolkit::SessionEnd *>();
        ASSERT_TRUE(sessionEnd);
        sessionEnd->end(); // what commitDataRequest calls
        Zapisi store;
        PlateList plates;
        EXPECT_EQ(UcitajPodatke(store, plates, dataFile()).outcome, LoadResult::Outcome::Complete);
        EXPECT_EQ(store.lastSlot(), 2u);
        ASSERT_TRUE(QFile::remove(dataFile()));
        sessionEnd->end();
        std::raise(SIGTERM);
    });
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stillRunning.start(30'000);
    EXPECT_EQ(runRegister(), 0);
    EXPECT_FALSE(QFile::exists(dataFile())) << "saved a second time";
}

// "Izlaz" finds no place for the data file and asks what to do; the
// shutdown that comes then ends the register at once, and the run is in the
// journal for the next start.
TEST_F(Register, SignalWhileTheFailedSaveBoxShowsEndsAtOnceAndTheNextStartHasTheRun)
{
    QTimer::singleShot(0, [this] {
        ASSERT_NO_FATAL_FAILURE(firstVisit());
        ASSERT_TRUE(QDir().mkdir(dataFile()));
        QTimer::singleShot(200, [] {
            EXPECT_TRUE(qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) << "the failed-save box shows";
            std::raise(SIGTERM);
        });
        click(*mainWindow(), "cmdQuit");
    });
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    // Should the box stay, this lets the save through and ends, failing.
    QObject::connect(&stillRunning, &QTimer::timeout, [this] {
        QDir().rmdir(dataFile());
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
        QCoreApplication::exit(99);
    });
    stillRunning.start(30'000);
    EXPECT_EQ(runRegister(), 0);
    ASSERT_TRUE(stillRunning.isActive()) << "the box held the end up";

    ASSERT_TRUE(QDir().rmdir(dataFile()));
    QTimer::singleShot(0, [] { click(*mainWindow(), "cmdQuit"); });
    EXPECT_EQ(runRegister(), 0);
    Zapisi store;
    PlateList plates;
    ASSERT_EQ(UcitajPodatke(store, plates, dataFile()).outcome, LoadResult::Outcome::Complete);
    ASSERT_EQ(store.lastSlot(), 2u);
    EXPECT_EQ(store.at(2).Radnik, u"Pera");
}
