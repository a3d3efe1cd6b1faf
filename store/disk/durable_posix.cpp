/*
 * Pushes file contents and folder entries to disk through POSIX calls, with Qt's own buffer
 * emptied first wherever a file's descriptor is used directly.
 */
#include "store/disk/durable.h"

#include "store/disk/systemerror.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

bool syncFile(QFileDevice &file)
{
    return file.flush() && ::fdatasync(file.handle()) == 0;
}

void startWriteback(QFileDevice &file, qint64 from, qint64 length)
{
#ifdef Q_OS_LINUX
    if (file.flush())
        ::sync_file_range(file.handle(), from, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file);
    Q_UNUSED(from);
    Q_UNUSED(length);
#endif
}

void syncFolderOf(const QString &path)
{
    // absolutePath() drops the last name, so for /a/b this opens /a, the folder that holds the
    // entry of b.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

QString renameReplacing(const QString &from, const QString &to)
{
    std::error_code error;
    // The error_code overload reports failure through `error` instead of throwing.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    if (error)
        return systemErrorText(error);
    syncFolderOf(to);
    return {};
}
