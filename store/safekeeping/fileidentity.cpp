/*
 * Carries a data file's permissions, owners and links over to the file that takes its place, with
 * one implementation for Windows and one for POSIX systems. On POSIX, takeIdentityOf copies owner,
 * group and mode onto the open new file before the replacement; on Windows that step is empty and
 * the replacement does the work. Link counts and file comparison both rest on one metadata helper
 * per system, whose failure reads as "not there".
 */
#include "store/safekeeping/fileidentity.h"

#include "store/disk/durable.h"

#include <QFile>
#include <QFileDevice>

#if defined(Q_OS_WIN)
#include <system_error>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(Q_OS_WIN)

// The replace itself keeps the file's security descriptor and attributes.
void takeIdentityOf(QFileDevice &, const QString &) {}

namespace {

bool informationOf(const QString &path, BY_HANDLE_FILE_INFORMATION *information)
{
    // Zero access asks for metadata only, so no read permission is needed; full sharing keeps the
    // brief handle from blocking other openers.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool read = GetFileInformationByHandle(file, information);
    CloseHandle(file);
    return read;
}

} // namespace

int linkCount(const QString &path)
{
    BY_HANDLE_FILE_INFORMATION information{};
    return informationOf(path, &information) ? int(information.nNumberOfLinks) : 0;
}

bool sameExistingFile(const QString &a, const QString &b)
{
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return informationOf(a, &first) && informationOf(b, &second)
           && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh
           && first.nFileIndexLow == second.nFileIndexLow;
}

QString replaceKeepingIdentity(const QString &from, const QString &to)
{
    // ReplaceFileW needs an existing target, so a first save takes the plain rename.
    if (!QFile::exists(to))
        return renameReplacing(from, to);
    // The file being replaced comes first here, the reverse of this function's parameters.
    if (!ReplaceFileW(reinterpret_cast<const wchar_t *>(to.utf16()), reinterpret_cast<const wchar_t *>(from.utf16()),
                      nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return QString::fromStdString(std::system_category().message(int(GetLastError())));
    return {};
}

#else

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
    // The file must be open: owner and mode are set through its descriptor. The mask below drops
    // the file type, so 0100640 becomes 0640.
    const int handle = file.handle();
    // Only root may give a file away; anyone may give it a group of their own.
    if (::fchown(handle, info.st_uid, info.st_gid) != 0)
        (void)::fchown(handle, uid_t(-1), info.st_gid);
    // After the owners: a change of owner clears the set-id bits.
    (void)::fchmod(handle, info.st_mode & 07777);
}

int linkCount(const QString &path)
{
    struct stat info{};
    return statOf(path, &info) ? int(info.st_nlink) : 0;
}

bool sameExistingFile(const QString &a, const QString &b)
{
    // Inode numbers are unique only within one device, so both must match.
    struct stat first{}, second{};
    return statOf(a, &first) && statOf(b, &second) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString replaceKeepingIdentity(const QString &from, const QString &to)
{
    return renameReplacing(from, to);
}

#endif
