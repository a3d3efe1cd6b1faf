// The register on a disk that loses power: after every step of a start, of
// the clicks that make records and of the save at "Izlaz", the power is cut.
// The next start, on what lasted, must find every record whose click had
// returned, once, in a whole data file, and ask nothing.

#include "store/copies/copynames.h"
#include "store/copies/datedcopies.h"
#include "store/moddeklaracije.h"
#include "tests/faults/driverrecords.h"
#include "tests/faults/mounts.h"
#include "tests/faults/powercutfs.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <sys/stat.h>

namespace {

// Records already in the data file, and the clicks of a run: a new card,
// which begins the journal, and a wash, which adds to it.
constexpr int OldRecords = 300;
constexpr int Clicks = 2;

const QByteArray OldBytes = driverBytes(1000, OldRecords);

struct DriverRun
{
    int exitCode = -1; // -1 when it was killed or did not end
    QByteArray output;
};

// The register with HOME in `root`, on root/data/blistana.txt: makes `count`
// records, then clicks "Izlaz".
DriverRun runRegister(const QString &root, int count)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_qs, root + u"/home"_qs);
    environment.remove(u"XDG_DATA_HOME"_qs);
    environment.remove(u"XDG_CONFIG_HOME"_qs);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(REGISTER_DRIVER_PROGRAM),
                  {root + u"/data/blistana.txt"_qs, u"0"_qs, QString::number(count), u"izlaz"_qs});
    DriverRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.output = process.readAllStandardOutput();
    return run;
}

// The records whose click returned without a message.
int acknowledged(const QByteArray &output)
{
    int count = 0;
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("message:"))
            break;
        if (line.startsWith("clicked "))
            count = line.mid(8).toInt() + 1;
    }
    return count;
}

enum class Folder { Writable, RefusesNewFiles };
struct Disk
{
    const char *mode; // how folder changes last: "strict" at the folder's flush, "ordered" at once
    Folder folder;
};

void PrintTo(const Disk &disk, std::ostream *os)
{
    *os << disk.mode << (disk.folder == Folder::Writable ? ", writable folder" : ", folder refusing new files");
}

class PowerCut : public testing::TestWithParam<Disk>
{
protected:
    void SetUp() override
    {
        if (!mounts::available())
            GTEST_SKIP() << "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(seed()).mkpath(u"data"_qs) && QDir(seed()).mkpath(u"home"_qs));
        writeFile(seed() + u"/data/blistana.txt"_qs, OldBytes);
    }

    QString seed() const { return m_dir.filePath(u"seed"_qs); }
    QString disk() const { return m_dir.filePath(u"disk"_qs); }
    QString lasted() const { return m_dir.filePath(u"lasted"_qs); }
    QString stepsFile() const { return m_dir.filePath(u"steps"_qs); }

    // Runs the register on the disk, cut after step `cutAfter` (never when
    // 0), and leaves what lasted in place of the disk. Returns the run.
    DriverRun runAndCut(int cutAfter)
    {
        EXPECT_TRUE(QDir(disk()).removeRecursively() && QDir().mkpath(disk()));
        QStringList arguments{seed(), disk(), lasted(), QString::fromLatin1(GetParam().mode), QString::number(cutAfter),
                              stepsFile()};
        if (GetParam().folder == Folder::RefusesNewFiles)
            arguments += u"/data"_qs;
        PowerCutFileSystem fileSystem;
        m_skip = fileSystem.mount(arguments);
        if (!m_skip.empty())
            return {};
        const DriverRun run = runRegister(disk(), Clicks);
        const std::string ended = fileSystem.unmount();
        EXPECT_EQ(ended, std::string());
        // What lasted takes the disk's path, which names the recovery files.
        EXPECT_TRUE(QDir().rmdir(disk()) && QDir().rename(lasted(), disk()));
        return run;
    }

    // The next start on what lasted, ended by "Izlaz": every acknowledged
    // record once, in a whole file, nothing asked, nothing left beside.
    // Returns the records the data file holds.
    int checkNextStart(int acknowledgedRecords)
    {
        const DriverRun next = runRegister(disk(), 0);
        EXPECT_EQ(next.exitCode, 0) << next.output.constData();
        EXPECT_FALSE(next.output.contains("message:")) << next.output.constData();
        const QByteArray data = readWholeFile(disk() + u"/data/blistana.txt"_qs);
        int kept = -1;
        for (int made = acknowledgedRecords; made <= Clicks && kept < 0; ++made) {
            if (data == OldBytes + driverBytes(0, made))
                kept = made;
        }
        EXPECT_GE(kept, 0) << "not the old records and the first " << acknowledgedRecords << " to " << Clicks
                           << " made, once each:\n"
                           << data.right(200).constData();
        EXPECT_EQ(filesIn(disk() + u"/data"_qs), QStringList{u"blistana.txt"_qs});
        EXPECT_EQ(filesBesideCopies(disk() + u"/home/.local/share/blistana"_qs), QStringList{});
        return OldRecords + std::max(kept, 0);
    }

    QTemporaryDir m_dir;
    std::string m_skip;
};

} // namespace

TEST_P(PowerCut, EveryAcknowledgedRecordOutlivesACutAtEveryStep)
{
    // A run without a cut counts the steps, and must itself be whole.
    const DriverRun whole = runAndCut(0);
    if (!m_skip.empty())
        GTEST_SKIP() << m_skip;
    ASSERT_EQ(whole.exitCode, 0) << whole.output.constData();
    ASSERT_FALSE(whole.output.contains("message:")) << whole.output.constData();
    ASSERT_EQ(acknowledged(whole.output), Clicks) << whole.output.constData();
    ASSERT_EQ(readWholeFile(disk() + u"/data/blistana.txt"_qs), OldBytes + driverBytes(0, Clicks));
    const int steps = readWholeFile(stepsFile()).toInt();
    ASSERT_GT(steps, 0);

    int recordsChecked = 0;
    for (int cutAfter = 1; cutAfter <= steps; ++cutAfter) {
        SCOPED_TRACE(testing::Message() << "power cut after step " << cutAfter << " of " << steps);
        const DriverRun cut = runAndCut(cutAfter);
        ASSERT_TRUE(m_skip.empty()) << m_skip;
        recordsChecked += checkNextStart(acknowledged(cut.output));
        if (HasFailure())
            break; // the first state that fails tells the story
    }
    std::printf("%d power-cut states, %d records checked\n", steps, recordsChecked);
}

// The copies at the end of the save, with copies of the last 20 days in both
// places and a second folder on the same disk: after a cut at any step,
// every copy that lasted is whole, none that is kept is gone, and one that
// retention removes is gone only once today's copy lasted whole; the next
// save makes today's copies again.
TEST_P(PowerCut, DatedCopiesAreWholeAndNoneIsLostAtEveryStep)
{
    const QDate today = QDate::currentDate();
    const QString dataFile = disk() + u"/data/blistana.txt"_qs;
    const CopyPlaces places = copyPlaces(dataFile, disk() + u"/stick"_qs, disk() + u"/home/.local/share/blistana"_qs,
                                         QSysInfo::machineHostName());
    const QStringList folders{places.here, places.second};
    std::vector<QDate> days;
    for (int back = 20; back >= 1; --back)
        days.push_back(today.addDays(-back));
    const std::vector<QDate> expired = expiredCopies(days, today);
    ASSERT_FALSE(expired.empty());
    for (const QString &folder : folders) {
        const QString seeded = seed() + folder.mid(disk().size());
        ASSERT_TRUE(QDir().mkpath(seeded));
        for (const QDate day : days)
            writeFile(seeded + u'/' + datedCopyName(dataFile, day), OldBytes);
    }
    ASSERT_TRUE(QDir().mkpath(seed() + u"/home/.config/blistana"_qs));
    writeFile(seed() + u"/home/.config/blistana/blistana.conf"_qs, "[kopije]\ndrugi_folder=" + (disk() + u"/stick"_qs).toUtf8() + '\n');
    const QByteArray newBytes = OldBytes + driverBytes(0, Clicks);
    const QString todays = datedCopyName(dataFile, today);

    const DriverRun whole = runAndCut(0);
    if (!m_skip.empty())
        GTEST_SKIP() << m_skip;
    ASSERT_EQ(whole.exitCode, 0) << whole.output.constData();
    for (const QString &folder : folders)
        ASSERT_EQ(readWholeFile(folder + u'/' + todays), newBytes) << folder.toStdString();
    const int steps = readWholeFile(stepsFile()).toInt();

    for (int cutAfter = 1; cutAfter <= steps; ++cutAfter) {
        SCOPED_TRACE(testing::Message() << "power cut after step " << cutAfter << " of " << steps);
        const DriverRun cut = runAndCut(cutAfter);
        ASSERT_TRUE(m_skip.empty()) << m_skip;
        for (const QString &folder : folders) {
            SCOPED_TRACE(folder.toStdString());
            const bool todayWhole = readWholeFile(folder + u'/' + todays) == newBytes;
            for (const QString &name : filesIn(folder)) {
                if (!copyNamed(dataFile, name))
                    continue;
                const QByteArray copy = readWholeFile(folder + u'/' + name);
                EXPECT_TRUE(copy == OldBytes || copy == newBytes) << name.toStdString() << " is not whole";
            }
            for (const QDate day : days) {
                const bool removable = std::find(expired.begin(), expired.end(), day) != expired.end();
                if (!removable || !todayWhole) {
                    EXPECT_TRUE(QFileInfo::exists(folder + u'/' + datedCopyName(dataFile, day)))
                        << datedCopyName(dataFile, day).toStdString() << " is gone";
                }
            }
        }
        checkNextStart(acknowledged(cut.output));
        const QByteArray saved = readWholeFile(dataFile);
        for (const QString &folder : folders) {
            EXPECT_EQ(readWholeFile(folder + u'/' + todays), saved) << folder.toStdString();
            EXPECT_FALSE(QFileInfo::exists(folder + u"/blistana-kopija.tmp"_qs)) << folder.toStdString();
        }
        if (HasFailure())
            break; // the first state that fails tells the story
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, PowerCut,
                         testing::Values(Disk{"strict", Folder::Writable}, Disk{"strict", Folder::RefusesNewFiles},
                                         Disk{"ordered", Folder::Writable}, Disk{"ordered", Folder::RefusesNewFiles}),
                         [](const testing::TestParamInfo<Disk> &info) {
                             std::string name = info.param.mode;
                             name[0] = char(std::toupper(name[0]));
                             return name + (info.param.folder == Folder::Writable ? "WritableFolder"
                                                                             : "FolderRefusingNewFiles");
                         });
