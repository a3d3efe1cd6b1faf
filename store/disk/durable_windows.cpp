#include "store/disk/durable.h"

#include "store/disk/windowscalls.h"

#include <QFileDevice>

#include <io.h>

bool syncFile(QFileDevice &file)
{
    return file.flush() && FlushFileBuffers(HANDLE(_get_osfhandle(file.handle())));
}

// Windows has no call to start a writeback early; the flush does it all.
void startWriteback(QFileDevice &, qint64, qint64) {}

// Windows has no handle to a folder to flush; its file system keeps its own
// entries in order.
void syncFolderOf(const QString &) {}

QString renameReplacing(const QString &from, const QString &to)
{
    if (!MoveFileExW(windowsPath(from).c_str(), windowsPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastWindowsError();
    return {};
}
