#include "store/disk/durable.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

bool writeAll(QIODevice &device, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = device.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

bool syncFile(QFileDevice &file)
{
    if (!file.flush())
        return false;
#if defined(Q_OS_WIN)
    return FlushFileBuffers(HANDLE(_get_osfhandle(file.handle())));
#elif defined(Q_OS_UNIX)
    return ::fdatasync(file.handle()) == 0;
#else
    return true;
#endif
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
#ifdef Q_OS_UNIX
    // Windows has no handle to a folder to flush; its file system keeps
    // its own entries in order.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#else
    Q_UNUSED(path);
#endif
}

bool makeFolders(const QString &path)
{
    const QString folder = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(folder).isDir())
        return true;
    if (!makeFolders(QFileInfo(folder).absolutePath()) || !QDir().mkdir(folder))
        return false;
    syncFolderOf(folder);
    return true;
}

QString renameReplacing(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    if (error)
        return QString::fromStdString(error.message());
    syncFolderOf(to);
    return {};
}
