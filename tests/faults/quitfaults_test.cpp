// What the operator sees, and what the data file holds, when the save at quit
// meets a fault. Every fault here holds for root as well.

#include "tests/faults/mounts.h"
#include "tests/faults/records.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QDir>
#include <QLineEdit>

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// GCC says it sanitizes by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderSanitizer = true;
#elif defined(__has_feature)
constexpr bool UnderSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool UnderSanitizer = false;
#endif
const char *const NoDescriptorForTheSanitizer =
    "not run under the sanitizers: the test takes away every free file descriptor while the data file loads, "
    "and they need one to check memory and to write their report";

// Files grow no bigger than `bytes` while it lives; a write beyond fails
// with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
        : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    void lift()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int);
};

// No file descriptor can be opened while it lives, but for `spare` more.
class DescriptorLimit
{
public:
    explicit DescriptorLimit(int spare)
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        const int lowestFree = dup(0);
        close(lowestFree);
        rlimit few = m_saved;
        few.rlim_cur = rlim_t(lowestFree + spare);
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    DescriptorLimit(const DescriptorLimit &) = delete;
    DescriptorLimit &operator=(const DescriptorLimit &) = delete;

private:
    rlimit m_saved{};
};

class QuitFaults : public MainWindowTest
{
protected:
    void TearDown() override
    {
        for (const QString &dir : std::exchange(m_mounts, {}))
            mounts::unmount(dir);
    }

    void requireMounts()
    {
        if (!mounts::available())
            GTEST_SKIP() << "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
    }

    void mountTmpfs(qint64 bytes)
    {
        ASSERT_TRUE(mounts::mountTmpfs(m_dir.path(), bytes));
        m_mounts.append(m_dir.path());
    }

    void addCard()
    {
        lookUp(u"KG1"_qs);
        frmNew *dialog = openNewCardDialog();
        ASSERT_TRUE(dialog);
        ::click(*dialog, "cmdOK");
    }

    // Starts with no file descriptor to spare but the two locks' (on the
    // data file and on the lock file), so that the data file, there all
    // along, cannot be opened for the load.
    void startWithTheDataFileUnopened()
    {
        window = std::make_unique<frmBlistana>(
            frmBlistana::Services{dataFile(), &messages, [this] { ++ends; }, [this] { return today; }, {}});
        {
            const DescriptorLimit locksOnly(2);
            ASSERT_TRUE(window->load());
        }
        window->showCentred();
    }

    QStringList filesInDataFolder() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    // The operator, told that the save failed, checks that nothing is lost
    // yet, removes the cause and tries again.
    void whenToldRemoveCauseAndTryAgain(const QByteArray &previousFile, std::function<void()> removeCause)
    {
        messages.answer = [=, this, told = 0]() mutable {
            if (++told > 1)
                return FakeMessages::SaveFailedChoice::QuitWithoutSaving; // the cause stayed
            EXPECT_EQ(readDataFile(), previousFile) << "the previous file must be whole";
            EXPECT_EQ(filesInDataFolder(), (QStringList{u"blistana.txt"_qs, u"blistana.txt.journal"_qs,
                                                        u"blistana.txt.lock"_qs}))
                << "no half-written file left; the journal and the lock of the run";
            removeCause();
            return FakeMessages::SaveFailedChoice::TryAgain;
        };
    }

    QStringList m_mounts;
};

} // namespace

TEST_F(QuitFaults, FullDiskKeepsThePreviousFileAndTellsTheOperator)
{
    requireMounts();
    const QByteArray old = cards(3000);
    ASSERT_NO_FATAL_FAILURE(mountTmpfs(old.size() * 3 / 2));
    writeDataFile(old);
    start();
    addCard();
    whenToldRemoveCauseAndTryAgain(old, [this] { ASSERT_TRUE(mounts::resizeTmpfs(m_dir.path(), 4 * 1024 * 1024)); });
    click("cmdQuit");
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(readDataFile(), old + NewCard);
    EXPECT_EQ(ends, 1);
}

TEST_F(QuitFaults, WriteBeyondTheFileSizeLimitKeepsThePreviousFile)
{
    const QByteArray old = cards(3000);
    writeDataFile(old);
    start();
    addCard();
    FileSizeLimit limit(rlim_t(old.size() / 2));
    whenToldRemoveCauseAndTryAgain(old, [&] { limit.lift(); });
    click("cmdQuit");
    limit.lift();
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(readDataFile(), old + NewCard);
}

TEST_F(QuitFaults, ReadOnlyFolderIsReportedAndSavedOnceWritable)
{
    requireMounts();
    const QByteArray old = cards(10);
    writeDataFile(old);
    start();
    addCard();
    ASSERT_TRUE(mounts::makeReadOnly(m_dir.path(), true));
    m_mounts.append(m_dir.path());
    whenToldRemoveCauseAndTryAgain(old, [this] { ASSERT_TRUE(mounts::makeReadOnly(m_dir.path(), false)); });
    click("cmdQuit");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(u"ne moze da se otvori za pisanje"));
    EXPECT_EQ(readDataFile(), old + NewCard);
}

TEST_F(QuitFaults, FolderWhereTheFileShouldBeIsReported)
{
    const QByteArray old = cards(10);
    writeDataFile(old);
    start();
    addCard();
    ASSERT_TRUE(QFile::remove(dataFile()));
    ASSERT_TRUE(QDir().mkdir(dataFile()));
    messages.answer = [this, told = 0]() mutable {
        QDir().rmdir(dataFile());
        return ++told == 1 ? FakeMessages::SaveFailedChoice::TryAgain : FakeMessages::SaveFailedChoice::QuitWithoutSaving;
    };
    click("cmdQuit");
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(readDataFile(), old + NewCard); // the records were in the store all along
}

// The data file is there but cannot be opened at start: its records are not
// in the store, so the save keeps the file before it writes the new one.
TEST_F(QuitFaults, FileNotOpenedAtStartSurvivesTheSave)
{
    if (UnderSanitizer)
        GTEST_SKIP() << NoDescriptorForTheSanitizer;
    const QByteArray old = cards(10);
    writeDataFile(old);
    ASSERT_NO_FATAL_FAILURE(startWithTheDataFileUnopened());
    EXPECT_EQ(window->store().lastSlot(), 0u);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(u"ne moze da se otvori")) << messages.shown.at(0).toStdString();

    addCard();
    click("cmdQuit");
    EXPECT_EQ(messages.shown.size(), 1) << "nothing more to tell";
    EXPECT_EQ(readDataFile(), NewCard);
    QFile backup(dataFile() + u".bak"_qs);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), old);
}

// What the operator is told when the save fails, and what the choice to quit
// without saving then does: the run's records come back at the next start.
struct QuitWithoutSavingCase
{
    const char *name;
    QByteArray previousFile; // "<unreadable>" when there was none
};

class QuitWithoutSaving : public QuitFaults, public testing::WithParamInterface<QuitWithoutSavingCase>
{
};

TEST_P(QuitWithoutSaving, KeepsTheRunsRecordsForTheNextStartAndSaysSo)
{
    const QuitWithoutSavingCase &c = GetParam();
    const bool hadFile = c.previousFile != "<unreadable>";
    if (hadFile)
        writeDataFile(c.previousFile);
    start();
    addCard();
    {
        const FileSizeLimit limit(8);
        messages.answer = [] { return FakeMessages::SaveFailedChoice::QuitWithoutSaving; };
        click("cmdQuit");
    }
    ASSERT_EQ(messages.shown.size(), 1);
    const QString told = messages.shown.at(0);
    EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << told.toStdString();
    EXPECT_TRUE(told.contains(u"ostaju sacuvani i vratice se pri sledecem pokretanju")) << told.toStdString();
    EXPECT_EQ(told.contains(u"Prethodna datoteka je ostala cela"), hadFile) << told.toStdString();
    EXPECT_EQ(readDataFile(), c.previousFile);

    window.reset();
    messages.shown.clear();
    start();
    EXPECT_TRUE(messages.shown.isEmpty());
    click("cmdQuit");
    EXPECT_EQ(readDataFile(), (hadFile ? c.previousFile : QByteArray()) + NewCard);
    window.reset();
    EXPECT_EQ(filesInDataFolder(), QStringList{u"blistana.txt"_qs});
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitWithoutSaving,
                         testing::Values(QuitWithoutSavingCase{"previous_file", cards(3)},
                                         QuitWithoutSavingCase{"no_previous_file", "<unreadable>"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A record that could not be flushed to disk is in the store all the same,
// but the operator must not be told later that it would survive a quit
// without saving.
TEST_F(QuitFaults, RecordNotKeptOnDiskIsToldAtOnce)
{
    const QByteArray old = cards(3);
    writeDataFile(old);
    start();
    {
        const FileSizeLimit limit(8); // smaller than any record
        addCard();
    }
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(u"Zapis nije upisan na disk")) << messages.shown.at(0).toStdString();
    EXPECT_TRUE(messages.shown.at(0).contains(QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(window->store().lastSlot(), 4u);

    {
        const FileSizeLimit limit(rlim_t(old.size()) + 10);
        messages.answer = [] { return FakeMessages::SaveFailedChoice::QuitWithoutSaving; };
        click("cmdQuit");
    }
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown.at(1).contains(u"koji nisu upisani na disk bice izgubljeni"))
        << messages.shown.at(1).toStdString();
    EXPECT_FALSE(messages.shown.at(1).contains(u"ostaju sacuvani"));
}

// A full disk cuts an append short: what went in of it is cut off again, so
// that the records made once there is room follow the whole ones. The window
// is then dropped without its save, which leaves the files as a crash does:
// the next start loads exactly the whole records and tells no damage.
TEST_F(QuitFaults, AppendCutShortByAFullDiskLeavesOnlyWholeRecordsForTheNextStart)
{
    const QByteArray old = cards(3);
    writeDataFile(old);
    start();
    const auto makeCard = [this](const QString &plate) {
        lookUp(plate);
        frmNew *dialog = openNewCardDialog();
        ASSERT_TRUE(dialog);
        ::click(*dialog, "cmdOK");
    };
    ASSERT_NO_FATAL_FAILURE(makeCard(u"KG1"_qs));
    const QString journal = dataFile() + u".journal"_qs;
    const qint64 whole = QFileInfo(journal).size();
    {
        const FileSizeLimit limit(rlim_t(whole + 12)); // room for part of the next entry's header
        ASSERT_NO_FATAL_FAILURE(makeCard(u"KG2"_qs));
    }
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(u"Zapis nije upisan na disk")) << messages.shown.at(0).toStdString();
    EXPECT_EQ(QFileInfo(journal).size(), whole) << "the part written is cut off";
    ASSERT_NO_FATAL_FAILURE(makeCard(u"KG3"_qs));

    window.reset();
    messages.shown.clear();
    start();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u"\n"_qs).toStdString();
    ASSERT_EQ(window->store().lastSlot(), 5u);
    EXPECT_EQ(window->store().at(4).Tablica, u"KG1");
    EXPECT_EQ(window->store().at(5).Tablica, u"KG3");
}

// The file could not be read at start, so it is kept before it is
// replaced; a keep that failed must be tried again first on the next try.
TEST_F(QuitFaults, BackupThatFailedIsMadeFirstWhenTheSaveIsTriedAgain)
{
    if (UnderSanitizer)
        GTEST_SKIP() << NoDescriptorForTheSanitizer;
    requireMounts();
    const QByteArray old = cards(10);
    writeDataFile(old);
    ASSERT_NO_FATAL_FAILURE(startWithTheDataFileUnopened());
    addCard();
    ASSERT_TRUE(mounts::makeReadOnly(m_dir.path(), true));
    m_mounts.append(m_dir.path());
    messages.answer = [this, told = 0]() mutable {
        if (++told == 1)
            return FakeMessages::SaveFailedChoice::TryAgain; // the cause stays
        EXPECT_TRUE(mounts::makeReadOnly(m_dir.path(), false));
        return FakeMessages::SaveFailedChoice::TryAgain;
    };
    click("cmdQuit");
    ASSERT_EQ(messages.shown.size(), 3); // at start, then two failed keeps
    for (const qsizetype i : {1, 2})
        EXPECT_TRUE(messages.shown.at(i).contains(u"ne moze da se sacuva kao")) << messages.shown.at(i).toStdString();
    QFile backup(dataFile() + u".bak"_qs);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), old);
    EXPECT_EQ(readDataFile(), NewCard);
}

// A data file reached through a symbolic link: the save replaces the file
// that the link leads to and keeps the link; the kept previous file is the
// old bytes, not one more name of the file the save writes.
TEST_F(QuitFaults, SymbolicLinkKeepsLeadingToTheSavedFile)
{
    if (UnderSanitizer)
        GTEST_SKIP() << NoDescriptorForTheSanitizer;
    const QByteArray old = cards(10);
    const QString target = m_dir.filePath(u"real.txt"_qs);
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    ASSERT_TRUE(QFile::link(target, dataFile()));
    ASSERT_NO_FATAL_FAILURE(startWithTheDataFileUnopened());
    addCard();
    click("cmdQuit");

    EXPECT_TRUE(QFileInfo(dataFile()).isSymLink());
    EXPECT_EQ(QFileInfo(dataFile()).symLinkTarget(), target);
    EXPECT_EQ(readDataFile(), NewCard);
    const QString backup = target + u".bak"_qs;
    EXPECT_FALSE(QFileInfo(backup).isSymLink());
    QFile kept(backup);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    struct stat keptStat{}, targetStat{};
    ASSERT_EQ(::stat(QFile::encodeName(backup).constData(), &keptStat), 0);
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &targetStat), 0);
    EXPECT_NE(keptStat.st_ino, targetStat.st_ino);
}
