#!/usr/bin/env bash
# scripts/windows.sh
# Builds the register, the report, the tools and their tests for 64-bit
# Windows into build-windows/, with Debian's MinGW-w64; runs the tests under
# Wine; makes the installer build-windows/blistana-setup.exe and tries it
# under Wine.
# The Qt for Windows is taken from BLISTANA_QT_WINDOWS, or from the cache
# (~/.cache/blistana/qt-windows-6.4.2), which the first run fills by
# building Qt from Debian's source (most of an hour).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-missing.sh

install_missing cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 nsis qt6-base-dev qt6-base-dev-tools \
    qt6-tools-dev qt6-l10n-tools googletest locales dpkg-dev xvfb xdotool poppler-utils

build="$PWD/build-windows"
qt="${BLISTANA_QT_WINDOWS:-$HOME/.cache/blistana/qt-windows-6.4.2}"
if [ ! -f "$qt/bin/Qt6Core.dll" ]; then
    if [ -n "${BLISTANA_QT_WINDOWS:-}" ]; then
        echo "BLISTANA_QT_WINDOWS=$qt holds no Qt for Windows" >&2
        exit 1
    fi
    echo "Building Qt for Windows into $qt (once; most of an hour)"
    scripts/windows/build-qt.sh "$qt" "$HOME/.cache/blistana/qt-windows-build"
fi

# Wine with a Serbian Latin system locale, whose ANSI code page is 1250, as at
# the counter. The locale is made here, as the system need not have it.
mkdir -p "$build"
locale=sr_RS.UTF-8@latin
if [ ! -d "$build/locale/$locale" ]; then
    mkdir -p "$build/locale"
    localedef -i sr_RS@latin -f UTF-8 "$build/locale/$locale"
fi
# What every program of the build runs under, tests and CTest's test listing
# too: the build's own Wine prefix, quiet. The programs find their DLLs
# beside them, as where they are installed.
cat > "$build/wine-run" <<RUN
#!/bin/sh
export WINEPREFIX="$build/wine" WINEDEBUG=-all LOCPATH="$build/locale" LANG=$locale
exec wine "\$@"
RUN
chmod +x "$build/wine-run"
if [ ! -d "$build/wine" ]; then
    "$build/wine-run" wineboot --init
fi

if [ ! -f "$build/build.ninja" ]; then
    "$qt/bin/qt-cmake" -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw64-posix.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$build/wine-run" \
        -DBLISTANA_GTEST_SOURCE=/usr/src/googletest -DBLISTANA_BENCHMARKS=OFF
fi
cmake --build "$build" --parallel 2
# Windows' own window system, which the end-of-session test needs, shows on
# a virtual X display under Wine: Xvfb on a free display.
rm -f "$build/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$build/display" 2>/dev/null &
xvfb=$!
while [ ! -s "$build/display" ] && kill -0 "$xvfb" 2>/dev/null; do sleep 0.1; done
export DISPLAY=":$(cat "$build/display")"
# One Wine server for all the tests, kept up between them: each program then
# starts in a fraction of a second rather than several, and CTest's listing
# of a program's tests does not time out.
# Wine's own background programs start with the first program; started here,
# they do not hold a test's output open and keep CTest waiting for its end.
WINEPREFIX="$build/wine" wineserver --persistent
trap 'WINEPREFIX="$build/wine" wineserver --kill; kill "$xvfb"' EXIT
"$build/wine-run" wineboot >/dev/null 2>&1 </dev/null
ctest --test-dir "$build" --output-on-failure --parallel 2
WINEPREFIX="$build/wine" wineserver --kill
kill "$xvfb"
trap - EXIT

# The installer takes what the build installs, all of it in bin/; its
# uninstaller removes those files and folders by name.
rm -rf "$build/install"
cmake --install "$build" --prefix "$build/install" --strip
installed="$build/install/bin"
(cd "$installed" && find . -mindepth 1 -type f | sort && find . -mindepth 1 -type d | sort -r) \
    | sed 's|^\./||' \
    | while read -r path; do
        if [ -d "$installed/$path" ]; then echo "!insertmacro FOLDER \"${path//\//\\}\""
        else echo "!insertmacro FILE \"${path//\//\\}\""; fi
    done > "$build/installed-files.nsh"
makensis -V2 -DVERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" \
    -DINSTALLED="$installed" -DFILES="$build/installed-files.nsh" \
    -DICON="$PWD/packaging/icons/blistana.ico" -DOUTFILE="$build/blistana-setup.exe" \
    packaging/windows/blistana.nsi
tests/install/windows_installer.sh "$build"
