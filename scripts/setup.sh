#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds
# into build/. Both the start and the test command run this first.
set -euo pipefail
cd "$(dirname "$0")/.."

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

install_missing cmake make g++ pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libxcb1-dev libgtest-dev libbenchmark-dev fonts-liberation2 python3
if [ "${BLISTANA_FUZZ:-}" = 1 ]; then
    # The fuzz target needs clang and its libFuzzer runtime, of clang's own version.
    install_missing clang
    install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
