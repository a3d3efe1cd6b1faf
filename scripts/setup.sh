#!/usr/bin/env bash
# scripts/setup.sh [TARGET...]
# Installs the Debian packages that are missing, then builds the targets
# (all by default) into build/. Both the start and the test command run this
# first.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install-missing.sh

install_missing cmake ninja-build g++ lld pkg-config qt6-base-dev qt6-tools-dev \
    qt6-l10n-tools libxcb1-dev libgtest-dev libbenchmark-dev fonts-liberation2 python3 python3-fusepy poppler-utils \
    dpkg-dev file acl attr \
    desktop-file-utils appstream
if [ "${BLISTANA_CLANG:-}" = 1 ]; then
    # The sanitizer tree is a clang build: clang, and its sanitizer and libFuzzer
    # runtimes, of its own version.
    install_missing clang
    install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi

if [ "${BLISTANA_INSTALLED_RUN:-}" = 1 ]; then
    # The installed register is started on a virtual display and clicked.
    install_missing xvfb xdotool x11-utils
fi

# Configure only a build folder that has no build system yet; after that the
# build tool itself sees what is out of date, a changed CMakeLists.txt too.
# Ninja finds nothing to do in a tenth of a second, where make takes seconds.
if [ ! -f build/build.ninja ] && [ ! -f build/Makefile ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
