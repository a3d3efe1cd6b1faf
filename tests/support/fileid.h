#pragma once

#include <QFile>
#include <QString>

#include <cstdint>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

// What tells one file from another on its volume, whatever its names: a
// file rewritten in place keeps it, a file put in its place by a rename has
// another. 0 when the file is not there.
inline std::uint64_t fileIdOf(const QString &path)
{
#ifdef Q_OS_WIN
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool read = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    return read ? (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow : 0;
#else
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? std::uint64_t(info.st_ino) : 0;
#endif
}
