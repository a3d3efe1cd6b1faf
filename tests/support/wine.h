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

// Why a test of files read or refused through a symbolic link skips itself
// under Wine.
inline constexpr char WineMakesNoSymbolicLinks[] =
    "Wine's CreateSymbolicLinkW makes no link: files read or refused through symbolic links show on Windows";

// Why a window's test that measures text or reads a PDF's text skips itself
// under Wine.
inline constexpr char WineOffscreenHasNoFonts[] =
    "under Wine the offscreen platform finds no fonts: it measures every letter as a box and its PDF holds no text; "
    "how many labels a width holds shows on Windows, and the command line's PDF is read under Wine";

// Why a test that measures text skips itself under Wine.
inline constexpr char WineMeasuresTextOtherwise[] =
    "Wine's fonts stand in for Windows' own and measure text otherwise: whether the captions fit shows on Windows";
