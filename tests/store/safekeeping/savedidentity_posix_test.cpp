// The permissions and owners of a data file a register saves, as other
// accounts that share it find them: POSIX owners and modes.

#include "store/safekeeping/registerfiles.h"

#include "tests/faults/records.h"
#include "tests/store/safekeeping/runandsave.h"
#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using ::PrintTo;

const Zapis Old{u"BG1"_qs, u"A"_qs, u"Golf"_qs, {}, {}, {}};
const Zapis New{u"NS2"_qs, u"B"_qs, u"Polo"_qs, {}, {}, {}};

struct stat statOf(const QString &path)
{
    struct stat info{};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

struct IdentityCase
{
    const char *name;
    mode_t mode;
    uid_t owner;
    gid_t group;
};

class SavedIdentity : public testing::TestWithParam<IdentityCase>
{
protected:
    // The data file of one record, with the case's owners and mode.
    QString dataFileOfTheCase()
    {
        const IdentityCase &c = GetParam();
        const QString dataFile = m_dir.filePath(u"blistana.txt"_qs);
        writeFile(dataFile, dataFileBytes({Old}));
        const QByteArray name = QFile::encodeName(dataFile);
        EXPECT_EQ(::chown(name.constData(), c.owner, c.group), 0);
        EXPECT_EQ(::chmod(name.constData(), c.mode), 0);
        return dataFile;
    }

    QTemporaryDir m_dir;
};

} // namespace

// Another account that shares the file must still reach it, and no account
// that could not read it before may read it now.
TEST_P(SavedIdentity, IsTheDataFilesAsBefore)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the file owners other than the test's";
    const IdentityCase &c = GetParam();
    const QString dataFile = dataFileOfTheCase();
    if (HasFailure())
        return;

    ASSERT_TRUE(runAndSave(dataFile, m_dir.filePath(u"recovery"_qs), New).ok());
    EXPECT_EQ(readWholeFile(dataFile), dataFileBytes({Old, New}));
    const struct stat saved = statOf(dataFile);
    EXPECT_EQ(saved.st_mode & 07777, c.mode);
    EXPECT_EQ(saved.st_uid, c.owner);
    EXPECT_EQ(saved.st_gid, c.group);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedIdentity,
                         testing::Values(IdentityCase{"group_users_may_write", 0660, 0, 100},
                                         IdentityCase{"owner_alone", 0600, 0, 0},
                                         IdentityCase{"another_owner", 0640, 65534, 100},
                                         IdentityCase{"shared_folder", 0666, 65534, 100}),
                         [](const auto &info) { return std::string(info.param.name); });


// The journal and the lock file that a run leaves beside a shared data file
// are written by the next account that may write the data file, whoever
// made them.
TEST_P(SavedIdentity, JournalAndLockFileTakeTheDataFilesGroupAndPermissions)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the file a group other than the test's";
    const IdentityCase &c = GetParam();
    const QString dataFile = dataFileOfTheCase();
    if (HasFailure())
        return;

    RegisterFiles files(dataFile, m_dir.filePath(u"recovery"_qs));
    ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
    Zapisi store;
    PlateList plates;
    files.load(store, plates);
    store.append(New);
    ASSERT_EQ(files.append(New), u"");
    for (const QString &companion : {files.journalPath(), dataFile + u".lock"_qs}) {
        const struct stat made = statOf(companion);
        EXPECT_EQ(made.st_mode & 07777, (c.mode & 0666) | 0600) << companion.toStdString();
        EXPECT_EQ(made.st_gid, c.group) << companion.toStdString();
    }
}

namespace {

QByteArray attributeOf(const QString &path, const char *name)
{
    QByteArray value(4096, Qt::Uninitialized);
    const ssize_t length = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return length < 0 ? QByteArray() : value.left(length);
}

int run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// A file of one shift's account, 0600, that an ACL entry opens to the other
// shift, and a note in an extended attribute: the save keeps both, and the
// mode, so neither shift is locked out nor the group let in.
TEST(SavedAccess, AclEntriesAndUserAttributesOutliveTheSave)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    writeFile(dataFile, dataFileBytes({Old}));
    ASSERT_EQ(::chmod(QFile::encodeName(dataFile).constData(), 0600), 0);
    ASSERT_EQ(run(u"setfacl"_qs, {u"-m"_qs, u"u:65533:rw"_qs, dataFile}), 0) << "setfacl (Debian's acl) is needed";
    ASSERT_EQ(run(u"setfattr"_qs, {u"-n"_qs, u"user.smena"_qs, u"-v"_qs, u"jutarnja"_qs, dataFile}), 0)
        << "setfattr (Debian's attr) is needed";
    const QByteArray acl = attributeOf(dataFile, "system.posix_acl_access");
    ASSERT_FALSE(acl.isEmpty()) << "the file system keeps no ACL here";
    const mode_t mode = statOf(dataFile).st_mode & 07777;

    ASSERT_TRUE(runAndSave(dataFile, dir.filePath(u"recovery"_qs), New).ok());
    EXPECT_EQ(readWholeFile(dataFile), dataFileBytes({Old, New}));
    EXPECT_EQ(attributeOf(dataFile, "system.posix_acl_access"), acl);
    EXPECT_EQ(attributeOf(dataFile, "user.smena"), "jutarnja");
    EXPECT_EQ(statOf(dataFile).st_mode & 07777, mode);
    EXPECT_EQ(attributeOf(dataFile, "user.blistana.rewrite"), QByteArray()) << "the rewrite's mark is gone";
    EXPECT_EQ(filesIn(dir.path()), QStringList{u"blistana.txt"_qs});
}
