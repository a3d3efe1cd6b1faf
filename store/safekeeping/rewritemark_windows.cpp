#include "store/safekeeping/rewritemark.h"

#include "store/disk/windowscalls.h"

namespace {

// An alternate data stream of the data file: every account that may read the file sees it.
std::wstring markStream(const QString &dataFile)
{
    return windowsPath(dataFile) + L":blistana.rewrite";
}

// NTFS lists every file's streams, its main one at least; a file system
// without streams (FAT, or Wine's, which would make a file of that name
// beside the data file instead) lists none, and keeps no marks.
bool keepsStreams(const QString &dataFile)
{
    WIN32_FIND_STREAM_DATA stream{};
    const HANDLE found = FindFirstStreamW(windowsPath(dataFile).c_str(), FindStreamInfoStandard, &stream, 0);
    if (found == INVALID_HANDLE_VALUE)
        return false;
    FindClose(found);
    return true;
}

} // namespace

QString rewriteMarkOf(const QString &dataFile)
{
    if (!keepsStreams(dataFile))
        return {};
    const HANDLE stream = CreateFileW(markStream(dataFile).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (stream == INVALID_HANDLE_VALUE)
        return {};
    char pending[4096];
    DWORD length = 0;
    const bool read = ReadFile(stream, pending, sizeof pending, &length, nullptr);
    CloseHandle(stream);
    // A mark that cannot be read is still a mark.
    return read && length > 0 ? QString::fromUtf8(pending, qsizetype(length)) : QStringLiteral("?");
}

QString markRewrite(const QString &dataFile, const QString &pending)
{
    if (!keepsStreams(dataFile))
        return {};
    const HANDLE stream = CreateFileW(markStream(dataFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (stream == INVALID_HANDLE_VALUE)
        return lastWindowsError();
    const QByteArray value = pending.toUtf8();
    DWORD written = 0;
    const bool done = WriteFile(stream, value.data(), DWORD(value.size()), &written, nullptr)
                      && written == DWORD(value.size()) && FlushFileBuffers(stream);
    const QString failed = done ? QString() : lastWindowsError();
    CloseHandle(stream);
    return failed;
}

QString unmarkRewrite(const QString &dataFile)
{
    if (!keepsStreams(dataFile) || DeleteFileW(markStream(dataFile).c_str()))
        return {};
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? QString() : windowsErrorText(error);
}
