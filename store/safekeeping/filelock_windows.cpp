#include "store/safekeeping/filelock.h"

#include "store/disk/windowscalls.h"

namespace {

constexpr int Attempts = 100; // renames over the path while it is being locked
// Windows cannot tell whether a byte is locked without locking it, so a
// reader that asks (lockedByAnother) holds the byte for an instant; a lock
// refused is tried again for a while before it counts as another's.
constexpr int BusyAttempts = 50; // a millisecond apart

OVERLAPPED at(LockByte byte)
{
    OVERLAPPED where{};
    where.Offset = DWORD(qint64(byte));
    where.OffsetHigh = DWORD(qint64(byte) >> 32);
    return where;
}

HANDLE openShared(const QString &path, DWORD access, DWORD disposition)
{
    // Shared for deleting too, so that a save can still replace the file.
    return CreateFileW(windowsPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool sameFile(HANDLE held, const QString &path)
{
    const HANDLE now = openShared(path, 0, OPEN_EXISTING);
    if (now == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    const bool same = GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(now, &b)
                      && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh
                      && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(now);
    return same;
}

bool lockSoon(HANDLE file, DWORD flags, LockByte byte)
{
    for (int attempt = 1;; ++attempt) {
        OVERLAPPED where = at(byte);
        if (LockFileEx(file, flags, 0, 1, 0, &where))
            return true;
        if (GetLastError() != ERROR_LOCK_VIOLATION || attempt == BusyAttempts)
            return false;
        Sleep(1);
    }
}

} // namespace

void FileLock::release()
{
    if (!held())
        return;
    CloseHandle(HANDLE(m_handle)); // closing the handle drops its locks
    m_handle = -1;
}

FileLock::Outcome FileLock::take(const QString &path, bool create)
{
    release();
    m_path = path;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const DWORD disposition = create ? OPEN_ALWAYS : OPEN_EXISTING;
        // Exclusive even where the file may only be read, which Windows
        // allows: two registers that may only read it keep each other off too.
        const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
        HANDLE file = openShared(path, GENERIC_READ | GENERIC_WRITE, disposition);
        if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
            file = openShared(path, GENERIC_READ, disposition);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            m_reason = windowsErrorText(error);
            // A missing folder too, as on POSIX systems.
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Outcome::NotThere
                                                                                   : Outcome::Failed;
        }
        if (!lockSoon(file, flags, m_byte)) {
            const DWORD error = GetLastError();
            m_reason = windowsErrorText(error);
            CloseHandle(file);
            return error == ERROR_LOCK_VIOLATION ? Outcome::InUse : Outcome::Failed;
        }
        if (sameFile(file, path)) {
            m_handle = qintptr(file);
            return Outcome::Held;
        }
        CloseHandle(file);
    }
    return Outcome::InUse;
}

bool lockedByAnother(const QString &path, LockByte byte)
{
    const HANDLE file = openShared(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    OVERLAPPED where = at(byte);
    const bool free = LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where);
    if (free)
        UnlockFileEx(file, 0, 1, 0, &where);
    CloseHandle(file);
    return !free;
}
