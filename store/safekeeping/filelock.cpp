#include "store/safekeeping/filelock.h"

#include <QFile>

#include <utility>

#if defined(Q_OS_WIN)
#include <system_error>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int Attempts = 100; // renames over the path while it is being locked

#if defined(Q_OS_WIN)

HANDLE handleOf(qintptr handle)
{
    return HANDLE(handle);
}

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
    return CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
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

QString lastError()
{
    return QString::fromStdString(std::system_category().message(int(GetLastError())));
}

#else

flock lockAt(LockByte byte, short type)
{
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(byte);
    lock.l_len = 1;
    return lock;
}

bool sameFile(int held, const QString &path)
{
    struct stat a{}, b{};
    return ::fstat(held, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev
           && a.st_ino == b.st_ino;
}

#endif

} // namespace

FileLock::FileLock(LockByte byte)
    : m_byte(byte)
{
}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock &&other) noexcept
    : m_byte(other.m_byte)
    , m_handle(std::exchange(other.m_handle, -1))
    , m_path(std::move(other.m_path))
    , m_reason(std::move(other.m_reason))
{
}

FileLock &FileLock::operator=(FileLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_byte = other.m_byte;
        m_handle = std::exchange(other.m_handle, -1);
        m_path = std::move(other.m_path);
        m_reason = std::move(other.m_reason);
    }
    return *this;
}

bool FileLock::held() const
{
    return m_handle != -1;
}

void FileLock::release()
{
    if (!held())
        return;
#if defined(Q_OS_WIN)
    CloseHandle(handleOf(m_handle)); // closing the handle drops its locks
#else
    ::close(int(m_handle));
#endif
    m_handle = -1;
}

void FileLock::releaseAndRemove()
{
    if (held())
        QFile::remove(m_path);
    release();
}

#if defined(Q_OS_WIN)

FileLock::Outcome FileLock::take(const QString &path, bool create)
{
    release();
    m_path = path;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const DWORD disposition = create ? OPEN_ALWAYS : OPEN_EXISTING;
        DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
        HANDLE file = openShared(path, GENERIC_READ | GENERIC_WRITE, disposition);
        if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
            file = openShared(path, GENERIC_READ, disposition);
            flags = LOCKFILE_FAIL_IMMEDIATELY;
        }
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            m_reason = lastError();
            return error == ERROR_FILE_NOT_FOUND ? Outcome::NotThere : Outcome::Failed;
        }
        OVERLAPPED where = at(m_byte);
        if (!LockFileEx(file, flags, 0, 1, 0, &where)) {
            const DWORD error = GetLastError();
            m_reason = lastError();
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

#else

FileLock::Outcome FileLock::take(const QString &path, bool create)
{
    release();
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        short type = F_WRLCK;
        int file = ::open(name.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
        if (file < 0 && errno == EACCES) {
            file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            type = F_RDLCK;
        }
        if (file < 0) {
            const int error = errno;
            m_reason = QString::fromLocal8Bit(std::strerror(error));
            return error == ENOENT ? Outcome::NotThere : Outcome::Failed;
        }
        // Open-file-description locks: dropped with the last descriptor of
        // the open file, never by a close elsewhere in the process.
        flock lock = lockAt(m_byte, type);
        if (::fcntl(file, F_OFD_SETLK, &lock) != 0) {
            const int error = errno;
            m_reason = QString::fromLocal8Bit(std::strerror(error));
            ::close(file);
            return error == EAGAIN || error == EACCES ? Outcome::InUse : Outcome::Failed;
        }
        if (sameFile(file, path)) {
            m_handle = file;
            return Outcome::Held;
        }
        ::close(file);
    }
    return Outcome::InUse;
}

bool lockedByAnother(const QString &path, LockByte byte)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    flock lock = lockAt(byte, F_WRLCK);
    const bool locked = ::fcntl(file, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(file);
    return locked;
}

#endif
