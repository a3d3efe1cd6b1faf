// One register per data file, whoever runs it, and nothing a dead register
// left behind in the way of the next.

#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/filelock.h"
#include "store/safekeeping/registerfiles.h"

#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

using Opened = RegisterFiles::Opened::Outcome;

struct LeftLockCase
{
    const char *name;
    QByteArray bytes;
};

class LeftLock : public testing::TestWithParam<LeftLockCase>
{
protected:
    QTemporaryDir m_dir;
};

} // namespace

// A lock file whose bytes never reached the disk, or that holds anything at
// all: only a running register keeps the next one out.
TEST_P(LeftLock, NeverBlocksAStart)
{
    const QString dataFile = m_dir.filePath(u"blistana.txt"_qs);
    writeFile(dataFile, {});
    writeFile(journalPlaces(dataFile, {}).beside.lock, GetParam().bytes);
    RegisterFiles files(dataFile, m_dir.filePath(u"recovery"_qs));
    EXPECT_EQ(files.open().outcome, Opened::Ready);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftLock,
                         testing::Values(LeftLockCase{"empty", ""},
                                         LeftLockCase{"garbage", QByteArray("\x01\xff\r\nSMECE\0\0", 10)},
                                         LeftLockCase{"other_host", "4242\nblistana\nkasa-2\n"},
                                         LeftLockCase{"dead_process", "2147483000\nblistana\nlocalhost\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

class RegisterLock : public testing::Test
{
protected:
    QString dataFile() const { return m_dir.filePath(u"data/blistana.txt"_qs); }
    QString recovery(int account) const { return m_dir.filePath(u"recovery%1"_qs.arg(account)); }

    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(u"data"_qs));
        writeFile(dataFile(), {});
    }

    QTemporaryDir m_dir;
};

} // namespace

// Two accounts keep their run files in recovery folders of their own; the
// data file is what they share, and that alone must keep the second out.
TEST_F(RegisterLock, SecondRegisterWithItsOwnRecoveryFolderIsTurnedAway)
{
    ASSERT_TRUE(QDir().mkpath(recovery(1)));
    // An earlier run's journal puts the first register's files in its recovery folder.
    writeFile(journalPlaces(dataFile(), recovery(1)).recovery.journal, {});
    auto first = std::make_unique<RegisterFiles>(dataFile(), recovery(1));
    ASSERT_EQ(first->open().outcome, Opened::Ready);
    ASSERT_TRUE(QDir(recovery(1)).exists(QFileInfo(journalPlaces(dataFile(), recovery(1)).recovery.lock).fileName()));

    EXPECT_EQ(RegisterFiles(dataFile(), recovery(2)).open().outcome, Opened::InUse);
    EXPECT_EQ(QDir(m_dir.filePath(u"data"_qs)).entryList(QDir::Files | QDir::Hidden), QStringList{u"blistana.txt"_qs})
        << "the one turned away made nothing";
    first.reset();
    EXPECT_EQ(RegisterFiles(dataFile(), recovery(2)).open().outcome, Opened::Ready);
}

// A save puts a new file under the data file's name; it must be as held as
// the one it replaced, from the moment it takes the name.
TEST_F(RegisterLock, HoldsTheNewDataFileAfterASave)
{
    RegisterFiles first(dataFile(), recovery(1));
    ASSERT_EQ(first.open().outcome, Opened::Ready);
    Zapisi store;
    PlateList plates;
    first.load(store, plates);
    store.append(Zapis{u"BG1"_qs, u"A"_qs, u"Golf"_qs, {}, {}, {}});
    ASSERT_TRUE(first.save(store).ok());
    ASSERT_EQ(readWholeFile(dataFile()), "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n");
    // The lock file aside, as for a register whose lock file is elsewhere.
    ASSERT_TRUE(QFile::remove(journalPlaces(dataFile(), {}).beside.lock));
    EXPECT_EQ(RegisterFiles(dataFile(), recovery(2)).open().outcome, Opened::InUse);
}

TEST(FileLock, HeldByOneOpenFileAtATimeAndLetGoWithIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"f"_qs);
    FileLock first(LockByte::Run);
    EXPECT_EQ(first.take(path, false), FileLock::Outcome::NotThere);
    ASSERT_EQ(first.take(path, true), FileLock::Outcome::Held);
    FileLock second(LockByte::Run);
    EXPECT_EQ(second.take(path, false), FileLock::Outcome::InUse);
    EXPECT_FALSE(lockedByAnother(path, LockByte::Rewrite)) << "each byte is a lock of its own";
    EXPECT_TRUE(lockedByAnother(path, LockByte::Run));
    first = FileLock(LockByte::Run);
    EXPECT_FALSE(lockedByAnother(path, LockByte::Run));
    EXPECT_EQ(second.take(path, false), FileLock::Outcome::Held);
}
