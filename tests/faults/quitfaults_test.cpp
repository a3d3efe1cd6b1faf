// What the operator sees, and what the data file holds, when the save at quit
// meets a fault. Every fault here holds for root as well.

#include "tests/faults/mounts.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QDir>
#include <QLineEdit>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A file of plain cards, about 40 bytes each.
QByteArray cards(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "BG" + QByteArray::number(100000 + i) + "\r\nA\r\nGolf 7\r\n\r\n\r\n\r\n";
    return bytes;
}

const QByteArray NewCard = "KG1\r\n\r\n\r\n\r\n\r\n\r\n";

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

    QStringList filesInDataFolder() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    // The operator, told that the save failed, checks that nothing is lost
    // yet, removes the cause and tries again.
    void whenToldRemoveCauseAndTryAgain(const QByteArray &previousFile, std::function<void()> removeCause)
    {
        messages.answer = [=, this, told = 0]() mutable {
            if (++told > 1)
                return FakeMessages::SaveFailedChoice::QuitWithoutSaving; // the cause stayed
            EXPECT_EQ(readDataFile(), previousFile) << "the previous file must be whole";
            EXPECT_EQ(filesInDataFolder(), QStringList{u"blistana.txt"_qs}) << "no half-written file left";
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
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = old.size() / 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    whenToldRemoveCauseAndTryAgain(old, [&] { setrlimit(RLIMIT_FSIZE, &saved); });
    click("cmdQuit");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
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
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "not run under AddressSanitizer: the test takes away every free file descriptor while "
                    "the data file loads, and the sanitizer needs one to write its report";
#endif
    const QByteArray old = cards(10);
    writeDataFile(old);
    window = std::make_unique<frmBlistana>(frmBlistana::Services{
        .dataFile = dataFile(), .messages = &messages, .endProgram = [this] { ++ends; }, .today = [this] { return today; }});
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit none = saved;
    none.rlim_cur = rlim_t(lowestFree); // no descriptor can be opened now
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    window->load();
    setrlimit(RLIMIT_NOFILE, &saved);
    window->showCentred();
    EXPECT_EQ(window->store().upperBound(), 0u);

    addCard();
    click("cmdQuit");
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(readDataFile(), NewCard);
    QFile backup(dataFile() + u".bak"_qs);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), old);
}
