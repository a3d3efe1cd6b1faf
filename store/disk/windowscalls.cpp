/*
 * Turns Qt paths into wide Windows ones and system error codes into text.
 */
#include "store/disk/windowscalls.h"

#include <QDir>
#include <QFileInfo>

std::wstring windowsPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

QString windowsErrorText(DWORD code)
{
    wchar_t *text = nullptr;
    // The system allocates the buffer and stores its address in `text`, hence the cast; LocalFree
    // must release it.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    if (length == 0)
        return QStringLiteral("Windows error %1").arg(code);
    // The system ends its messages with a line end.
    const QString message = QString::fromWCharArray(text, int(length)).trimmed();
    LocalFree(text);
    return message;
}

QString lastWindowsError()
{
    // Call this right after the failure: a later API call may overwrite the code.
    return windowsErrorText(GetLastError());
}
