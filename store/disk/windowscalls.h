#pragma once

// What the store's calls of the Windows API share: the paths they take and
// the words of their errors. Windows only.

#include <QString>

#include <string>

#include <windows.h>

// `path` as Windows' wide calls take it: absolute, with backslashes. Some
// calls work out a folder of their own from the path (ReplaceFileW its
// temporary file's), and get it wrong from a relative one or from slashes.
std::wstring windowsPath(const QString &path);

// The system's words for error `code`: read as UTF-16, never through the
// ANSI code page, so that a Serbian system's letters come out right.
QString windowsErrorText(DWORD code);
QString lastWindowsError();
