// The register as a process of its own, ended in the ways a counter sees:
// killed, shut down with the computer, started twice, or run by a user who
// may rewrite the data file but not make files beside it.

#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/journal.h"
#include "tests/faults/driverrecords.h"
#include "tests/faults/records.h"
#include "tests/faults/signals.h"
#include "tests/support/files.h"
#include "tests/support/journalbytes.h"
#include "tests/support/programrun.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The same records as the journal of a run holds them, the ids of its entries left out.
QByteArray driverJournal(int first, int count)
{
    QByteArray bytes = JournalMagic;
    for (int i = first; i < first + count; ++i)
        bytes += journalEntry(driverRecord(i));
    return bytes;
}

// A million made-up records, as the data file holds them: a rewrite of
// them takes long enough to be killed in the middle.
QByteArray millionRecords()
{
    Zapisi store;
    fillStore(store, 1000000, 'a');
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SnimiPodatke(store, buffer));
    return buffer.data();
}

// Whether the data file carries the mark of a rewrite in place, as any account sees it.
bool rewriteMarked(const QString &path)
{
    return ::getxattr(QFile::encodeName(path).constData(), "user.blistana.rewrite", nullptr, 0) >= 0;
}

// The 64 bytes of the file at `at`.
QByteArray bytesAt(const QString &path, qint64 at)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(at))
        return {};
    return file.read(64);
}

// Spare uids that own nothing here, to meet permissions that root ignores.
constexpr uid_t Nobody = 65534;
constexpr uid_t Stranger = 65533; // a second account beside Nobody
constexpr uid_t Root = 0;

// Runs a program to its end as `account`, with its own home.
ProgramRun runAs(uid_t account, const QString &home, const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("setpriv"),
                  QStringList{u"--reuid=%1"_qs.arg(account), u"--regid=%1"_qs.arg(account), u"--clear-groups"_qs, program}
                      + arguments);
    return finishedRun(process);
}

class Register
{
public:
    // Starts the driver, as `account` unless that is root's, the test's own.
    Register(const QString &home, const QString &dataFile, int first, int count, uid_t account = Root,
             const QStringList &more = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        m_process.setProcessEnvironment(environment);
        QStringList arguments{dataFile, QString::number(first), QString::number(count)};
        arguments += more;
        if (account != Root) {
            arguments.prepend(QStringLiteral(REGISTER_DRIVER_PROGRAM));
            arguments = QStringList{u"--reuid=%1"_qs.arg(account), u"--regid=%1"_qs.arg(account), u"--clear-groups"_qs}
                        + arguments;
            m_process.start(QStringLiteral("setpriv"), arguments);
        } else {
            m_process.start(QStringLiteral(REGISTER_DRIVER_PROGRAM), arguments);
        }
    }
    ~Register()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }

    // Waits until the records are made; false when the register ended instead.
    bool waitUntilMade()
    {
        while (!m_output.contains("made\n")) {
            if (!m_process.waitForReadyRead(60000))
                return false;
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }
    void signal(int number) { signalProcess(m_process, number); }
    bool endedWithin(int ms) { return m_process.waitForFinished(ms); }
    // The exit code, or -1 when it was killed or did not end.
    int waitForEnd()
    {
        m_process.waitForFinished(120000);
        m_output += m_process.readAllStandardOutput();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    const QByteArray &output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

class RegisterProcess : public testing::Test
{
protected:
    QString dataFile() const { return m_dir.filePath(QStringLiteral("data/blistana.txt")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString recovery() const { return home() + QStringLiteral("/.local/share/blistana"); }
    // The home of the other shift's account, Stranger's own.
    QString strangersHome() const { return m_dir.filePath(QStringLiteral("home2")); }

    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("home")));
    }

    // Skips the test where programs cannot be run as the spare uids.
    void requireSpareUids()
    {
        if (::getuid() != 0)
            GTEST_SKIP() << "needs root, to run the register as another user";
        for (const uid_t account : {Nobody, Stranger}) {
            QProcess probe;
            probe.start(QStringLiteral("setpriv"),
                        {u"--reuid=%1"_qs.arg(account), u"--regid=%1"_qs.arg(account), u"--clear-groups"_qs, u"true"_qs});
            if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
                GTEST_SKIP() << "setpriv cannot run a program as uid " << account << " here";
        }
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir().mkpath(strangersHome()));
        ASSERT_EQ(::chown(QFile::encodeName(strangersHome()).constData(), Stranger, Stranger), 0);
    }

    // The data file kept in a folder that refuses new files to the spare
    // uid, who may still rewrite the file; its home is its own.
    void refuseNewFilesToNobody()
    {
        requireSpareUids();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_EQ(::chown(QFile::encodeName(home()).constData(), Nobody, Nobody), 0);
        if (!QFile::exists(dataFile()))
            writeFile(dataFile(), {});
        ASSERT_EQ(::chmod(QFile::encodeName(dataFile()).constData(), 0666), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dataFolder()).constData(), 0555), 0);
    }

    // A sticky folder that both shifts may write, and the data file in it
    // the morning account's, which both may write.
    void shareInAStickyFolder()
    {
        ASSERT_EQ(::chmod(QFile::encodeName(dataFolder()).constData(), 01777), 0);
        ASSERT_EQ(::chown(QFile::encodeName(dataFile()).constData(), Nobody, Nobody), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dataFile()).constData(), 0666), 0);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RegisterProcess, KilledRegisterLosesNoRecordAndTheNextRunSavesThemInOrder)
{
    const QByteArray old = driverBytes(1000, 4);
    writeFile(dataFile(), old);
    {
        Register killed(home(), dataFile(), 0, 7);
        ASSERT_TRUE(killed.waitUntilMade()) << killed.output().constData();
        killed.signal(SIGKILL);
        killed.waitForEnd();
    }
    EXPECT_EQ(readWholeFile(dataFile()), old) << "nothing is saved before the end";

    // The next register is not blocked by the dead one's lock, holds the
    // records after the data file's, and its save writes them.
    Register next(home(), dataFile(), 8, 2);
    ASSERT_TRUE(next.waitUntilMade()) << next.output().constData();
    next.signal(SIGTERM);
    EXPECT_EQ(next.waitForEnd(), 0);
    EXPECT_EQ(readWholeFile(dataFile()), old + driverBytes(0, 7) + driverBytes(8, 2));
    EXPECT_EQ(filesIn(dataFolder()), QStringList{u"blistana.txt"_qs}) << "nothing of the run is left beside it";
    EXPECT_FALSE(next.output().contains("message:")) << next.output().constData();
}

TEST_F(RegisterProcess, SigtermSavesTheRunAtOnce)
{
    Register running(home(), dataFile(), 0, 6);
    ASSERT_TRUE(running.waitUntilMade());
    running.signal(SIGTERM);
    EXPECT_EQ(running.waitForEnd(), 0);
    EXPECT_EQ(readWholeFile(dataFile()), driverBytes(0, 6));
    EXPECT_EQ(filesIn(dataFolder()), QStringList{u"blistana.txt"_qs});
}

TEST_F(RegisterProcess, SecondRegisterOnTheFileEndsWithoutTouchingIt)
{
    const QByteArray old = driverBytes(1000, 2);
    writeFile(dataFile(), old);
    Register first(home(), dataFile(), 0, 3);
    ASSERT_TRUE(first.waitUntilMade());
    const QStringList filesBefore = filesIn(dataFolder());
    const QString journal = journalPlaces(dataFile(), recovery()).beside.journal;
    const QByteArray journalBefore = readWholeFile(journal);

    Register second(home(), dataFile(), 100, 2);
    EXPECT_FALSE(second.waitUntilMade());
    EXPECT_EQ(second.waitForEnd(), 1);
    EXPECT_TRUE(second.output().contains("je vec otvorena u drugom prozoru registra")) << second.output().constData();
    EXPECT_EQ(filesIn(dataFolder()), filesBefore);
    EXPECT_EQ(readWholeFile(dataFile()), old);
    EXPECT_EQ(readWholeFile(journal), journalBefore);

    first.signal(SIGTERM);
    EXPECT_EQ(first.waitForEnd(), 0);
    EXPECT_EQ(readWholeFile(dataFile()), old + driverBytes(0, 3));
}

TEST_F(RegisterProcess, FolderThatRefusesNewFilesStillSavesAndLosesNothingToAKill)
{
    refuseNewFilesToNobody();
    if (HasFatalFailure() || IsSkipped())
        return;
    {
        Register killed(home(), dataFile(), 0, 5, Nobody);
        ASSERT_TRUE(killed.waitUntilMade()) << killed.output().constData();
        killed.signal(SIGKILL);
        killed.waitForEnd();
    }
    EXPECT_EQ(filesIn(dataFolder()), QStringList{u"blistana.txt"_qs});
    const QString journal = journalPlaces(dataFile(), recovery()).recovery.journal;
    EXPECT_EQ(withoutEntryIds(readWholeFile(journal)), driverJournal(0, 5)) << "the run is kept in the recovery folder";
    Register next(home(), dataFile(), 6, 2, Nobody);
    ASSERT_TRUE(next.waitUntilMade()) << next.output().constData();
    next.signal(SIGTERM);
    EXPECT_EQ(next.waitForEnd(), 0);
    EXPECT_EQ(readWholeFile(dataFile()), driverBytes(0, 5) + driverBytes(6, 2));
    EXPECT_EQ(filesIn(dataFolder()), QStringList{u"blistana.txt"_qs});
    EXPECT_EQ(filesBesideCopies(recovery()), QStringList{}) << "nothing of the run is left in the recovery folder";
    EXPECT_FALSE(next.output().contains("message:")) << next.output().constData();
}

// The save rewrites the data file in place there; a kill in the middle of
// that is mended from the recovery folder at the next start. A run that only
// adds records appends them: the file is never shorter than it was.
TEST_F(RegisterProcess, KillInTheMiddleOfTheRewriteInPlaceIsMendedAtTheNextStart)
{
    const QByteArray old = millionRecords();
    const QByteArray whole = old + driverBytes(0, 2);
    writeFile(dataFile(), old);
    refuseNewFilesToNobody();
    if (HasFatalFailure() || IsSkipped())
        return;

    // Runs a register that makes two records and is told to end; kills it
    // `killAfterMs` after that (never when negative; at once when the data
    // file shows the rewrite under way, when MidRewrite), watching the file's
    // size all the while. Returns how long the end took.
    constexpr int MidRewrite = -2;
    qint64 shortest = old.size();
    const auto endRun = [&](int killAfterMs) {
        Register running(home(), dataFile(), 0, 2, Nobody);
        EXPECT_TRUE(running.waitUntilMade()) << running.output().constData();
        QElapsedTimer ending;
        ending.start();
        running.signal(SIGTERM);
        bool ended = false;
        while (!ended && ending.elapsed() < 60000) {
            shortest = std::min(shortest, QFileInfo(dataFile()).size());
            if ((killAfterMs == MidRewrite && rewriteMarked(dataFile()))
                || (killAfterMs >= 0 && ending.elapsed() >= killAfterMs)) {
                running.signal(SIGKILL);
                break;
            }
            ended = running.endedWithin(0);
            QThread::usleep(200);
        }
        running.waitForEnd();
        return ending.elapsed();
    };
    const qint64 endMs = endRun(-1);
    ASSERT_EQ(readWholeFile(dataFile()), whole);
    EXPECT_FALSE(rewriteMarked(dataFile()));

    int killedMidRewrite = 0;
    for (const double at : {-1.0, 0.2, 0.4, 0.6, 0.8, 0.9, 0.95}) {
        writeFile(dataFile(), old);
        endRun(at < 0 ? MidRewrite : int(at * double(endMs)));
        killedMidRewrite += rewriteMarked(dataFile());
        // The next start puts the save right, or finds the run's journal.
        Register next(home(), dataFile(), 2, 0, Nobody);
        ASSERT_TRUE(next.waitUntilMade()) << next.output().constData();
        next.signal(SIGTERM);
        EXPECT_EQ(next.waitForEnd(), 0);
        EXPECT_TRUE(readWholeFile(dataFile()) == whole) << "killed at " << at << " of the end";
        EXPECT_FALSE(rewriteMarked(dataFile())) << "killed at " << at << " of the end";
        EXPECT_EQ(filesBesideCopies(recovery()), QStringList{}) << "killed at " << at << " of the end";
    }
    EXPECT_GT(killedMidRewrite, 0) << "no kill came in the middle of a rewrite";
    EXPECT_EQ(shortest, old.size()) << "the file was cut during a save";
}

namespace {

// How two shifts share one data file that a save must rewrite in place.
enum class Sharing {
    FolderRefusingNewFiles, // each keeps its files in its own recovery folder
    HardLinks,              // each has a name of the file in a folder of its own, its files beside it
};

class KilledRewrite : public RegisterProcess, public testing::WithParamInterface<Sharing>
{
};

} // namespace

// Two shifts, each with its own account, home and recovery folder, on one
// data file that the save rewrites in place. The morning's register
// is killed while it rewrites the file whole (its first record has no plate,
// so the new content differs from the first byte on), at several offsets:
// the evening's register refuses to start on the half-written file, and its
// report leaves it out with exit code 3, until the morning's account starts
// and finishes the rewrite; then the evening's run is saved after it.
TEST_P(KilledRewrite, StopsTheOtherAccountUntilItsOwnerFinishesIt)
{
    const QByteArray records = millionRecords();
    const QByteArray old = "\r\nA\r\nGolf\r\n\r\n\r\n\r\n" + records;
    const QByteArray whole = records + driverBytes(0, 2);
    const QString morningFile = dataFile();
    const QString eveningFolder = GetParam() == Sharing::HardLinks ? m_dir.filePath(u"data2"_qs) : dataFolder();
    const QString eveningFile = eveningFolder + u"/blistana.txt"_qs;
    writeFile(dataFile(), {});
    if (GetParam() == Sharing::HardLinks) {
        requireSpareUids();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(QDir().mkpath(eveningFolder));
        ASSERT_EQ(::link(QFile::encodeName(morningFile).constData(), QFile::encodeName(eveningFile).constData()), 0);
        for (const QString &folder : {dataFolder(), eveningFolder})
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        ASSERT_EQ(::chown(QFile::encodeName(home()).constData(), Nobody, Nobody), 0);
    } else {
        refuseNewFilesToNobody();
        if (HasFatalFailure() || IsSkipped())
            return;
    }
    const QString eveningHome = strangersHome();

    int halfWritten = 0;
    for (const double offset : {0.05, 0.3, 0.6, 0.9}) {
        SCOPED_TRACE(testing::Message() << "killed past " << offset << " of the file");
        writeFile(dataFile(), old);
        ASSERT_EQ(::chmod(QFile::encodeName(dataFile()).constData(), 0666), 0);
        {
            Register morning(home(), morningFile, 0, 2, Nobody);
            ASSERT_TRUE(morning.waitUntilMade()) << morning.output().constData();
            morning.signal(SIGTERM);
            // Killed once the new bytes have come past the offset.
            const qint64 at = qint64(offset * double(old.size()));
            QElapsedTimer ending;
            ending.start();
            while (bytesAt(dataFile(), at) == old.mid(at, 64) && ending.elapsed() < 60000)
                QThread::usleep(100);
            morning.signal(SIGKILL);
            morning.waitForEnd();
        }
        const QByteArray cut = readWholeFile(dataFile());
        if (cut == whole) {
            // The rewrite ended before the kill, which may still have come
            // before the save was tidied up: a start tidies it, so that the
            // next round starts from the old file alone.
            Register settled(home(), morningFile, 2, 0, Nobody);
            ASSERT_TRUE(settled.waitUntilMade()) << settled.output().constData();
            settled.signal(SIGTERM);
            EXPECT_EQ(settled.waitForEnd(), 0);
            EXPECT_EQ(readWholeFile(dataFile()), whole);
            continue;
        }
        ASSERT_NE(cut, old) << "the kill came before the rewrite";
        ++halfWritten;

        Register evening(eveningHome, eveningFile, 10, 2, Stranger);
        EXPECT_FALSE(evening.waitUntilMade());
        EXPECT_EQ(evening.waitForEnd(), 1);
        EXPECT_TRUE(evening.output().contains("nije do kraja snimljena")) << evening.output().constData();
        EXPECT_EQ(readWholeFile(dataFile()), cut) << "the evening's register changed nothing";
        const ProgramRun report = runAs(Stranger, eveningHome, QStringLiteral(REPORT_PROGRAM),
                                        {u"--od"_qs, u"2026-12-01"_qs, u"--do"_qs, u"2026-12-31"_qs, u"--csv"_qs,
                                         eveningHome + u"/pranja.csv"_qs, eveningFile});
        EXPECT_EQ(report.exitCode, 3) << qPrintable(report.out + report.err);
        EXPECT_TRUE((report.out + report.err).contains(u"nije do kraja snimljen"_qs)) << qPrintable(report.out + report.err);

        {
            Register morningAgain(home(), morningFile, 2, 0, Nobody);
            ASSERT_TRUE(morningAgain.waitUntilMade()) << morningAgain.output().constData();
            EXPECT_EQ(readWholeFile(dataFile()), whole) << "finished at the start";
            morningAgain.signal(SIGTERM);
            EXPECT_EQ(morningAgain.waitForEnd(), 0);
        }
        Register eveningAgain(eveningHome, eveningFile, 10, 2, Stranger);
        ASSERT_TRUE(eveningAgain.waitUntilMade()) << eveningAgain.output().constData();
        eveningAgain.signal(SIGTERM);
        EXPECT_EQ(eveningAgain.waitForEnd(), 0);
        EXPECT_FALSE(eveningAgain.output().contains("message:")) << eveningAgain.output().constData();
        EXPECT_EQ(readWholeFile(dataFile()), whole + driverBytes(10, 2)) << "both shifts' runs are kept";
        EXPECT_EQ(filesBesideCopies(recovery()), QStringList{});
        EXPECT_EQ(filesIn(dataFolder()), QStringList{u"blistana.txt"_qs});
        EXPECT_EQ(filesIn(eveningFolder), QStringList{u"blistana.txt"_qs});
        if (HasFailure())
            break;
    }
    EXPECT_GT(halfWritten, 0) << "every kill came after the rewrite";
}

INSTANTIATE_TEST_SUITE_P(Sharings, KilledRewrite,
                         testing::Values(Sharing::FolderRefusingNewFiles, Sharing::HardLinks),
                         [](const testing::TestParamInfo<Sharing> &info) {
                             return info.param == Sharing::HardLinks ? "HardLinksInTwoFolders" : "FolderRefusingNewFiles";
                         });

// Each account has its own home and recovery folder; the data file is what
// they share, so that is where the second meets the first.
TEST_F(RegisterProcess, SecondAccountOnTheFileInAFolderThatRefusesNewFilesIsTurnedAway)
{
    const QByteArray old = driverBytes(1000, 2);
    writeFile(dataFile(), old);
    refuseNewFilesToNobody();
    if (HasFatalFailure() || IsSkipped())
        return;

    Register first(home(), dataFile(), 0, 3, Nobody);
    ASSERT_TRUE(first.waitUntilMade()) << first.output().constData();
    Register second(strangersHome(), dataFile(), 100, 2, Stranger);
    EXPECT_FALSE(second.waitUntilMade());
    EXPECT_EQ(second.waitForEnd(), 1);
    EXPECT_TRUE(second.output().contains("je vec otvorena u drugom prozoru registra")) << second.output().constData();
    EXPECT_TRUE(second.output().contains("zatvorite ga tamo dugmetom Izlaz")) << "it says what to do";
    EXPECT_EQ(readWholeFile(dataFile()), old);
    EXPECT_EQ(filesIn(strangersHome() + u"/.local/share/blistana"_qs), QStringList{}) << "the second made nothing";

    first.signal(SIGTERM);
    EXPECT_EQ(first.waitForEnd(), 0);
    EXPECT_EQ(readWholeFile(dataFile()), old + driverBytes(0, 3));
}

// A folder that both accounts may write: the journal that one account's
// killed run left is its own file, 0644; the other account takes it over
// at start, so that its own records are kept too, and its save has both runs.
TEST_F(RegisterProcess, JournalLeftByAnotherAccountIsTakenOverAndBothRunsAreSaved)
{
    const QByteArray old = driverBytes(1000, 2);
    writeFile(dataFile(), old);
    requireSpareUids();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_EQ(::chmod(QFile::encodeName(dataFolder()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dataFile()).constData(), 0666), 0);
    ASSERT_EQ(::chown(QFile::encodeName(home()).constData(), Nobody, Nobody), 0);
    {
        Register killed(home(), dataFile(), 0, 3, Nobody);
        ASSERT_TRUE(killed.waitUntilMade()) << killed.output().constData();
        killed.signal(SIGKILL);
        killed.waitForEnd();
    }
    ASSERT_EQ(withoutEntryIds(readWholeFile(journalPlaces(dataFile(), recovery()).beside.journal)), driverJournal(0, 3));

    Register next(strangersHome(), dataFile(), 10, 2, Stranger);
    ASSERT_TRUE(next.waitUntilMade()) << next.output().constData();
    next.signal(SIGTERM);
    EXPECT_EQ(next.waitForEnd(), 0);
    EXPECT_FALSE(next.output().contains("message:")) << next.output().constData();
    EXPECT_EQ(readWholeFile(dataFile()), old + driverBytes(0, 3) + driverBytes(10, 2));
}

// A sticky folder that both shifts may write, and the data file the morning
// account's: the folder refuses the evening account a rename over it, so its
// save rewrites the file in place, which it may write.
TEST_F(RegisterProcess, SaveInAStickyFolderOfAFileOfAnotherAccountRewritesItInPlace)
{
    const QByteArray old = driverBytes(1000, 2);
    writeFile(dataFile(), old);
    requireSpareUids();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(shareInAStickyFolder());
    ASSERT_EQ(::chown(QFile::encodeName(home()).constData(), Stranger, Stranger), 0);

    for (const auto &[first, count] : {std::pair{0, 3}, std::pair{4, 2}}) {
        Register evening(home(), dataFile(), first, count, Stranger);
        ASSERT_TRUE(evening.waitUntilMade()) << evening.output().constData();
        evening.signal(SIGTERM);
        EXPECT_EQ(evening.waitForEnd(), 0);
        EXPECT_FALSE(evening.output().contains("message:")) << evening.output().constData();
    }
    EXPECT_EQ(readWholeFile(dataFile()), old + driverBytes(0, 3) + driverBytes(4, 2));
    EXPECT_EQ(QFileInfo(dataFile()).ownerId(), Nobody) << "still the morning account's file";
    EXPECT_EQ(filesIn(dataFolder()), QStringList{u"blistana.txt"_qs});
}

// The same sticky folder, and the morning's register killed: its journal,
// which the evening account may write but not rename, holds the morning's
// run. The evening's save takes both runs in, and the morning's next start
// finds none of them a second time.
TEST_F(RegisterProcess, JournalLeftByAnotherAccountInAStickyFolderIsSavedOnceWithTheNextRun)
{
    const QByteArray old = driverBytes(1000, 2);
    writeFile(dataFile(), old);
    requireSpareUids();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(shareInAStickyFolder());
    ASSERT_EQ(::chown(QFile::encodeName(home()).constData(), Nobody, Nobody), 0);
    const QString eveningHome = strangersHome();
    {
        Register morning(home(), dataFile(), 0, 3, Nobody);
        ASSERT_TRUE(morning.waitUntilMade()) << morning.output().constData();
        morning.signal(SIGKILL);
        morning.waitForEnd();
    }
    const QByteArray both = old + driverBytes(0, 3) + driverBytes(10, 2);
    {
        Register evening(eveningHome, dataFile(), 10, 2, Stranger);
        ASSERT_TRUE(evening.waitUntilMade()) << evening.output().constData();
        evening.signal(SIGTERM);
        EXPECT_EQ(evening.waitForEnd(), 0);
        EXPECT_FALSE(evening.output().contains("message:")) << evening.output().constData();
        EXPECT_EQ(readWholeFile(dataFile()), both);
    }
    Register morningAgain(home(), dataFile(), 20, 0, Nobody);
    ASSERT_TRUE(morningAgain.waitUntilMade()) << morningAgain.output().constData();
    morningAgain.signal(SIGTERM);
    EXPECT_EQ(morningAgain.waitForEnd(), 0);
    EXPECT_FALSE(morningAgain.output().contains("message:")) << morningAgain.output().constData();
    EXPECT_EQ(readWholeFile(dataFile()), both) << "each record once";
    EXPECT_EQ(filesIn(dataFolder()), QStringList{u"blistana.txt"_qs});
}

// Read locks do not exclude each other: two accounts that may only read the
// file must still meet on it.
TEST_F(RegisterProcess, SecondAccountThatMayOnlyReadTheFileIsTurnedAwayAsOneThatWrites)
{
    const QByteArray old = driverBytes(1000, 2);
    writeFile(dataFile(), old);
    requireSpareUids();
    if (HasFatalFailure() || IsSkipped())
        return;
    // The folder refuses both new files, so each has its lock file in its
    // own recovery folder: the data file is where they meet.
    ASSERT_EQ(::chmod(QFile::encodeName(dataFile()).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dataFolder()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(home()).constData(), Nobody, Nobody), 0);

    Register first(home(), dataFile(), 0, 1, Nobody);
    ASSERT_TRUE(first.waitUntilMade()) << first.output().constData();
    Register second(strangersHome(), dataFile(), 100, 1, Stranger);
    EXPECT_FALSE(second.waitUntilMade());
    EXPECT_EQ(second.waitForEnd(), 1);
    EXPECT_TRUE(second.output().contains("je vec otvorena u drugom prozoru registra")) << second.output().constData();
    first.signal(SIGTERM);
    first.waitForEnd();
    EXPECT_EQ(readWholeFile(dataFile()), old);
}

// A file its user may not write is not replaced, although the folder would
// let a new file take its name.
TEST_F(RegisterProcess, DataFileItsUserMayNotWriteStaysAsItWasAndTheRunStaysInTheJournal)
{
    const QByteArray old = driverBytes(1000, 2);
    writeFile(dataFile(), old);
    requireSpareUids();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_EQ(::chmod(QFile::encodeName(dataFolder()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dataFile()).constData(), 0444), 0);
    ASSERT_EQ(::chown(QFile::encodeName(home()).constData(), Nobody, Nobody), 0);

    Register running(home(), dataFile(), 0, 3, Nobody);
    ASSERT_TRUE(running.waitUntilMade()) << running.output().constData();
    running.signal(SIGTERM);
    running.waitForEnd();
    EXPECT_EQ(readWholeFile(dataFile()), old);
    EXPECT_EQ(withoutEntryIds(readWholeFile(journalPlaces(dataFile(), recovery()).beside.journal)), driverJournal(0, 3));

    // An account that may write the file finds the run and saves it.
    Register owner(home(), dataFile(), 6, 0);
    ASSERT_TRUE(owner.waitUntilMade()) << owner.output().constData();
    owner.signal(SIGTERM);
    EXPECT_EQ(owner.waitForEnd(), 0);
    EXPECT_EQ(readWholeFile(dataFile()), old + driverBytes(0, 3));
}

TEST_F(RegisterProcess, TwoKillsInARowBeforeAnySaveLoseNothing)
{
    const QByteArray old = driverBytes(1000, 2);
    writeFile(dataFile(), old);
    for (const auto &[first, count] : {std::pair{0, 3}, std::pair{4, 2}}) {
        Register killed(home(), dataFile(), first, count);
        ASSERT_TRUE(killed.waitUntilMade()) << killed.output().constData();
        killed.signal(SIGKILL);
        killed.waitForEnd();
    }
    Register next(home(), dataFile(), 6, 0);
    ASSERT_TRUE(next.waitUntilMade()) << next.output().constData();
    next.signal(SIGTERM);
    EXPECT_EQ(next.waitForEnd(), 0);
    EXPECT_EQ(readWholeFile(dataFile()), old + driverBytes(0, 3) + driverBytes(4, 2));
    EXPECT_FALSE(next.output().contains("message:")) << next.output().constData();
}

// The start that puts a committed save in place can fail too: the run then
// goes on from that save's new content, told so, and whatever it cannot
// save stays for a later start, which finishes it all.
TEST_F(RegisterProcess, StartThatCannotFinishACutSaveGoesOnFromItAndALaterOneSavesBoth)
{
    const QByteArray old = driverBytes(1000, 2);
    const QByteArray whole = old + driverBytes(0, 3);
    writeFile(dataFile(), old);
    refuseNewFilesToNobody();
    if (HasFatalFailure() || IsSkipped())
        return;
    // A save cut short after its commit, as a kill leaves it.
    const CompanionFiles cut = journalPlaces(dataFile(), recovery()).recovery;
    ASSERT_TRUE(QDir().mkpath(recovery()));
    writeFile(cut.pending, whole);
    writeFile(cut.committed, driverBytes(0, 3));
    for (const QString &path : {home() + u"/.local"_qs, home() + u"/.local/share"_qs, recovery(), cut.pending, cut.committed})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);

    ASSERT_EQ(::chmod(QFile::encodeName(dataFile()).constData(), 0444), 0);
    {
        Register failing(home(), dataFile(), 6, 2, Nobody);
        ASSERT_TRUE(failing.waitUntilMade()) << failing.output().constData();
        EXPECT_TRUE(failing.output().contains("Prethodno snimanje datoteke")) << failing.output().constData();
        failing.signal(SIGTERM);
        failing.waitForEnd();
    }
    EXPECT_EQ(readWholeFile(dataFile()), old);
    EXPECT_EQ(readWholeFile(cut.pending), whole);
    EXPECT_TRUE(QFileInfo::exists(cut.committed));

    ASSERT_EQ(::chmod(QFile::encodeName(dataFile()).constData(), 0666), 0);
    Register later(home(), dataFile(), 8, 0, Nobody);
    ASSERT_TRUE(later.waitUntilMade()) << later.output().constData();
    EXPECT_EQ(readWholeFile(dataFile()), whole) << "put in place at the start";
    later.signal(SIGTERM);
    EXPECT_EQ(later.waitForEnd(), 0);
    EXPECT_FALSE(later.output().contains("message:")) << later.output().constData();
    EXPECT_EQ(readWholeFile(dataFile()), whole + driverBytes(6, 2)) << "the run that went on is kept too";
    EXPECT_EQ(filesBesideCopies(recovery()), QStringList{});
}

// A run without records still rewrites the file at its end; with no journal
// to commit, a marker alone must tell the next start to finish the rewrite.
TEST_F(RegisterProcess, KillInTheRewriteInPlaceOfARunWithoutRecordsIsMended)
{
    const QByteArray old = millionRecords();
    writeFile(dataFile(), old);
    refuseNewFilesToNobody();
    if (HasFatalFailure() || IsSkipped())
        return;
    {
        Register running(home(), dataFile(), 0, 0, Nobody);
        ASSERT_TRUE(running.waitUntilMade()) << running.output().constData();
        QElapsedTimer ending;
        ending.start();
        running.signal(SIGTERM);
        while (!rewriteMarked(dataFile()) && ending.elapsed() < 60000)
            QThread::usleep(100);
        running.signal(SIGKILL);
        running.waitForEnd();
    }
    if (!rewriteMarked(dataFile()))
        GTEST_SKIP() << "the kill did not come in the middle of the rewrite";
    Register next(home(), dataFile(), 0, 0, Nobody);
    ASSERT_TRUE(next.waitUntilMade()) << next.output().constData();
    next.signal(SIGTERM);
    EXPECT_EQ(next.waitForEnd(), 0);
    EXPECT_TRUE(readWholeFile(dataFile()) == old);
    EXPECT_FALSE(rewriteMarked(dataFile()));
    EXPECT_EQ(filesBesideCopies(recovery()), QStringList{});
}
