#!/usr/bin/env bash
# Sets up and builds what is needed, then runs every test: once as built,
# once under AddressSanitizer and UndefinedBehaviorSanitizer with assertions
# on, and a short fuzz run of the data file's load (FUZZ_SECONDS, 60 by
# default). Between them it installs the Debian package that the tests made
# on this machine and starts the installed register once.
set -euo pipefail
cd "$(dirname "$0")/.."
BLISTANA_FUZZ=1 BLISTANA_INSTALLED_RUN=1 scripts/setup.sh
jobs="$(nproc)"

ctest --test-dir build --output-on-failure --parallel "$jobs"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
# The package test has just made build/package/blistana_*.deb.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --reinstall ./build/package/blistana_*.deb
tests/install/installed_register.sh /usr

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBLISTANA_SANITIZE=ON
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLISTANA_FUZZ=ON
cmake --build build-fuzz --target load_fuzzer --parallel "$jobs"
findings="$(mktemp -d)"
build-fuzz/tests/fuzz/load_fuzzer -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 "$findings" tests/fuzz/corpus
rm -rf "$findings"
