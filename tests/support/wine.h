#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Whether the test runs under Wine rather than Windows: Wine's own ntdll
// says its version.
inline bool underWine()
{
#ifdef Q_OS_WIN
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// Why a test that measures text skips itself under Wine.
inline constexpr char WineMeasuresTextOtherwise[] =
    "Wine's fonts stand in for Windows' own and measure text otherwise: whether the captions fit shows on Windows";
