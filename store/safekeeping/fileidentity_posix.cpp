#include "store/safekeeping/fileidentity.h"

#include "store/disk/durable.h"
#include "store/safekeeping/rewritemark.h"

#include <QFile>
#include <QFileDevice>

#include <QFileInfo>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

bool statOf(const QString &path, struct stat *info)
{
    return ::stat(QFile::encodeName(path).constData(), info) == 0;
}

} // namespace

void takeIdentityOf(QFileDevice &file, const QString &model)
{
    struct stat info{};
    if (!statOf(model, &info))
        return;
    const int handle = file.handle();
    // Only root may give a file away; anyone may give it a group of their own.
    if (::fchown(handle, info.st_uid, info.st_gid) != 0)
        (void)::fchown(handle, uid_t(-1), info.st_gid);
    // After the owners: a change of owner clears the set-id bits.
    (void)::fchmod(handle, info.st_mode & 07777);
}

void shareAccessOf(const QString &path, const QString &dataFile)
{
    struct stat info{};
    if (!statOf(dataFile, &info))
        return;
    const QByteArray name = QFile::encodeName(path);
    (void)::chown(name.constData(), uid_t(-1), info.st_gid);
    (void)::chmod(name.constData(), (info.st_mode & 0666) | S_IRUSR | S_IWUSR);
}

namespace {

bool carriesMoreThanItsMode(const QString &dataFile)
{
    const QByteArray name = QFile::encodeName(dataFile);
    QByteArray names(4096, Qt::Uninitialized);
    const ssize_t length = ::listxattr(name.constData(), names.data(), size_t(names.size()));
    if (length <= 0)
        return false;
    names.truncate(length);
    for (const QByteArray &attribute : names.split('\0')) {
        // The mark of a rewrite is the save's own; a plain ACL is no more than the mode.
        if ((attribute.startsWith("user.") && attribute != RewriteMarkAttribute)
            || attribute == "system.posix_acl_access")
            return true;
    }
    return false;
}

} // namespace

// In a sticky folder only the file's owner, the folder's and root may rename it or over it.
bool renameRefused(const QString &path)
{
    struct stat file{}, folder{};
    if (!statOf(path, &file) || !statOf(QFileInfo(path).absolutePath(), &folder))
        return false;
    const uid_t self = ::geteuid();
    return (folder.st_mode & S_ISVTX) && self != 0 && file.st_uid != self && folder.st_uid != self;
}

bool onlyRewritableInPlace(const QString &dataFile)
{
    return carriesMoreThanItsMode(dataFile) || renameRefused(dataFile);
}

int linkCount(const QString &path)
{
    struct stat info{};
    return statOf(path, &info) ? int(info.st_nlink) : 0;
}

bool sameExistingFile(const QString &a, const QString &b)
{
    struct stat first{}, second{};
    return statOf(a, &first) && statOf(b, &second) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString replaceKeepingIdentity(const QString &from, const QString &to, FileLock &lock)
{
    // The new file is locked before it takes the name, so that a register
    // that starts after the rename finds it held.
    lock.take(from, false);
    return renameReplacing(from, to);
}
