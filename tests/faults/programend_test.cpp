// The register as it is installed, ended by the system: SIGTERM and SIGHUP
// save the run at once and leave nothing beside the data file, and a message
// box that shows does not hold the end up.

#include "store/safekeeping/journal.h"
#include "tests/faults/signals.h"
#include "tests/support/encoding.h"
#include "tests/support/files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

Zapis card(int i)
{
    return {u"KG"_qs + QString::number(i), u"A"_qs, u"Golf"_qs, {}, {}, {}};
}

std::vector<Zapis> cards(int first, int count)
{
    std::vector<Zapis> records;
    for (int i = first; i < first + count; ++i)
        records.push_back(card(i));
    return records;
}

// The program in a home folder of its own, whose data file it uses.
class Program
{
public:
    explicit Program(const QString &home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_qs, home);
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        for (const QString &name : {u"XDG_DATA_HOME"_qs, u"XDG_CONFIG_HOME"_qs, u"XDG_CACHE_HOME"_qs})
            environment.remove(name);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(BLISTANA_PROGRAM), {});
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }

    // Waits until `file` is there; false when the program ended first.
    bool waitFor(const QString &file)
    {
        const QDeadlineTimer deadline(60000);
        while (!QFileInfo::exists(file)) {
            if (deadline.hasExpired() || m_process.waitForFinished(20))
                return false;
        }
        return true;
    }
    void signal(int number) { signalProcess(m_process, number); }
    // The exit code; -1 when it was killed, or did not end within `ms`.
    int waitForEnd(int ms)
    {
        if (!m_process.waitForFinished(ms))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString said() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

class ProgramEnd : public testing::TestWithParam<int>
{
protected:
    QString dataFile() const { return m_home.filePath(u"blistana.txt"_qs); }
    QString journal() const { return dataFile() + u".journal"_qs; }
    QString lock() const { return dataFile() + u".lock"_qs; }
    QStringList filesInHome() const { return filesBesideCopies(m_home.path()); }

    // The records of a run that a crash ended, added to its journal.
    void leaveRunInJournal(const std::vector<Zapis> &records)
    {
        Journal left(journal(), QFileInfo(journal()).size());
        for (const Zapis &record : records)
            ASSERT_EQ(left.append(record), u"");
    }

    QTemporaryDir m_home;
};

const char *signalName(int number)
{
    return number == SIGTERM ? "sigterm" : "sighup";
}

} // namespace

TEST_P(ProgramEnd, SavesAtOnceEndsWithZeroAndLeavesTheDataFileAlone)
{
    writeFile(dataFile(), dataFileBytes(cards(0, 2)));
    ASSERT_NO_FATAL_FAILURE(leaveRunInJournal(cards(2, 3)));
    Program program(m_home.path());
    ASSERT_TRUE(program.waitFor(lock())) << program.said().toStdString();
    program.signal(GetParam());
    EXPECT_EQ(program.waitForEnd(60000), 0) << program.said().toStdString();
    EXPECT_EQ(readWholeFile(dataFile()), dataFileBytes(cards(0, 5)));
    EXPECT_EQ(filesInHome(), QStringList{u"blistana.txt"_qs});
}

// The damaged journal is told at start, in a box that asks whether to go on.
TEST_P(ProgramEnd, WhileABoxShowsEndsSoonAndTheNextStartHasTheRecords)
{
    writeFile(dataFile(), dataFileBytes(cards(0, 2)));
    ASSERT_NO_FATAL_FAILURE(leaveRunInJournal(cards(2, 2)));
    {
        QFile damaged(journal());
        ASSERT_TRUE(damaged.open(QIODevice::Append));
        damaged.write("SMECE\r\n");
    }
    ASSERT_NO_FATAL_FAILURE(leaveRunInJournal(cards(4, 1)));
    {
        Program program(m_home.path());
        // The damaged journal is kept before the box shows.
        ASSERT_TRUE(program.waitFor(journal() + u".bak"_qs)) << program.said().toStdString();
        QThread::msleep(300);
        program.signal(GetParam());
        // A box that held the end up would hold it for good.
        EXPECT_EQ(program.waitForEnd(10000), 0) << program.said().toStdString();
    }
    EXPECT_EQ(readWholeFile(dataFile()), dataFileBytes(cards(0, 2))) << "a start that ended changed nothing";

    Program next(m_home.path());
    ASSERT_TRUE(next.waitFor(lock())) << next.said().toStdString();
    next.signal(GetParam());
    EXPECT_EQ(next.waitForEnd(60000), 0) << next.said().toStdString();
    EXPECT_EQ(readWholeFile(dataFile()), dataFileBytes(cards(0, 5)));
    EXPECT_EQ(filesInHome(), (QStringList{u"blistana.txt"_qs, u"blistana.txt.journal.bak"_qs}));
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEnd, testing::Values(SIGTERM, SIGHUP),
                         [](const auto &info) { return std::string(signalName(info.param)); });
