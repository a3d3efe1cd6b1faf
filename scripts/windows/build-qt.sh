#!/usr/bin/env bash
# scripts/windows/build-qt.sh PREFIX [WORKDIR]
# Builds Qt 6.4.2's qtbase (Core, Gui, Widgets, PrintSupport, Test) for 64-bit
# Windows with MinGW-w64 from Debian's own source package, against the host's
# Qt 6.4.2 tools, and installs it into PREFIX. Most of an hour on two cores.
# Needs g++-mingw-w64-x86-64-posix, cmake, ninja-build, qt6-base-dev,
# qt6-base-dev-tools and dpkg-dev.
set -euo pipefail
prefix=$1
work=${2:-$(mktemp -d)}
here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/../../cmake/mingw64-posix.cmake"
mkdir -p "$work"
cd "$work"

if [ ! -d qtbase ]; then
    # The source comes from the archive the system installs from; its deb-src
    # lines are kept in a list of this build's own, so that the system's
    # sources stay as they are.
    mkdir -p apt/lists/partial
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] && sed -n 's/^deb /deb-src /p' "$list"
    done > apt/source.list
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] && sed 's/^Types: deb$/Types: deb-src/' "$list" && echo
    done > apt/source.sources
    apt=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt"
         -o Dir::State::Lists="$work/apt/lists")
    apt-get "${apt[@]}" update -qq
    # The source of the very version whose tools the build runs.
    apt-get "${apt[@]}" source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
    dpkg-source -x qt6-base_6.4.2*.dsc qtbase-src >/dev/null
    mv qtbase-src qtbase
fi

# tabletevent: Debian's source drops the wintab headers. Direct2D with
# DirectWrite 3: without it, qwindows.dll fails to link. No ICU: code page
# tables are the program's own.
cmake -G Ninja -S qtbase -B build \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_testlib=ON -DFEATURE_printsupport=ON \
  -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_vulkan=OFF -DFEATURE_directwrite3=ON -DFEATURE_direct2d=ON -DFEATURE_pkg_config=OFF \
  -DFEATURE_androiddeployqt=OFF
cmake --build build --parallel "$(nproc)"
cmake --install build --strip
