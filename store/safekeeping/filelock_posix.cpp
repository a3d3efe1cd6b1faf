#include "store/safekeeping/filelock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Attempts = 100; // renames over the path while it is being locked

flock lockAt(LockByte byte, short type)
{
    // Zeroed, as these locks need l_pid to be 0.
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(byte);
    lock.l_len = 1;
    return lock;
}

bool sameFile(int held, const QString &path)
{
    // A path that names nothing any more counts as a different file, so take() opens it again, and
    // makes it when `create` is set.
    struct stat a{}, b{};
    return ::fstat(held, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev
           && a.st_ino == b.st_ino;
}

} // namespace

void FileLock::release()
{
    if (!held())
        return;
    ::close(int(m_handle));
    m_handle = -1;
}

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
        // Read locks share: one of another register that may only read the
        // file, too, is found by asking whether a write lock would be refused.
        flock other = lockAt(m_byte, F_WRLCK);
        if (type == F_RDLCK && (::fcntl(file, F_OFD_GETLK, &other) != 0 || other.l_type != F_UNLCK)) {
            ::close(file);
            return Outcome::InUse;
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
    // Asking for a write lock meets read locks too; the call sets l_type to F_UNLCK when nothing
    // conflicts.
    flock lock = lockAt(byte, F_WRLCK);
    const bool locked = ::fcntl(file, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(file);
    return locked;
}
