#include "store/safekeeping/rewritemark.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// In the user namespace: whoever may write the file may set it, whoever may read it sees it.
constexpr const char *MarkName = RewriteMarkAttribute;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Runs `change` on the data file opened for reading (the attribute needs
// the right to write the file, not a handle that writes), then flushes the
// file's metadata, where the attribute lives.
template <typename Change>
QString changeMark(const QString &dataFile, Change change)
{
    const int file = ::open(QFile::encodeName(dataFile).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errorText(errno);
    QString failed;
    if (!change(file))
        failed = errno == ENOTSUP ? QString() : errorText(errno);
    else if (::fsync(file) != 0)
        failed = errorText(errno);
    ::close(file);
    return failed;
}

} // namespace

QString rewriteMarkOf(const QString &dataFile)
{
    char pending[4096];
    const ssize_t length = ::getxattr(QFile::encodeName(dataFile).constData(), MarkName, pending, sizeof pending);
    if (length >= 0)
        return QString::fromUtf8(pending, length);
    // A mark too long to read is still a mark.
    return errno == ERANGE ? QStringLiteral("?") : QString();
}

QString markRewrite(const QString &dataFile, const QString &pending)
{
    const QByteArray value = pending.toUtf8();
    return changeMark(dataFile, [&](int file) { return ::fsetxattr(file, MarkName, value.data(), value.size(), 0) == 0; });
}

QString unmarkRewrite(const QString &dataFile)
{
    return changeMark(dataFile, [](int file) { return ::fremovexattr(file, MarkName) == 0 || errno == ENODATA; });
}
