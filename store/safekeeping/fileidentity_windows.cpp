#include "store/safekeeping/fileidentity.h"

#include "store/disk/durable.h"
#include "store/disk/windowscalls.h"

#include <QFileInfo>

// The replace itself keeps the file's security descriptor and attributes.
void takeIdentityOf(QFileDevice &, const QString &) {}

// A new file takes the folder's inherited permissions, as the data file did.
void shareAccessOf(const QString &, const QString &) {}

// The replace keeps the file's security descriptor, and a standard user may
// replace a file that it may write.
bool onlyRewritableInPlace(const QString &) { return false; }

// Windows has no sticky folders.
bool renameRefused(const QString &) { return false; }

namespace {

bool informationOf(const QString &path, BY_HANDLE_FILE_INFORMATION *information)
{
    const HANDLE file = CreateFileW(windowsPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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

QString replaceKeepingIdentity(const QString &from, const QString &to, FileLock &lock)
{
    // The replace refuses a new file that is held open, the lock's handle
    // too, so the lock comes after it; until then the lock file keeps
    // every other register off.
    if (!QFileInfo::exists(to)) {
        if (const QString failed = renameReplacing(from, to); !failed.isEmpty())
            return failed;
    } else if (!ReplaceFileW(windowsPath(to).c_str(), windowsPath(from).c_str(), nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return lastWindowsError();
    }
    lock.take(to, false);
    return {};
}
