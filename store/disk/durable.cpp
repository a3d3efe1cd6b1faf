/*
 * Writes byte runs out in full and makes missing folders from the topmost down.
 */
#include "store/disk/durable.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

bool writeAll(QIODevice &device, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = device.write(bytes.data(), bytes.size());
        // Zero is failure too, or the loop could spin forever.
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

bool makeFolders(const QString &path)
{
    const QString folder = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(folder).isDir())
        return true;
    // mkdir makes one level, so the parent comes first.
    if (!makeFolders(QFileInfo(folder).absolutePath()) || !QDir().mkdir(folder))
        return false;
    syncFolderOf(folder);
    return true;
}
