#!/usr/bin/env bash
# Sets up and builds what is needed, then runs every test: once as built,
# once under AddressSanitizer and UndefinedBehaviorSanitizer with assertions
# on (a clang build, which makes the fuzz target too), and a short fuzz run
# of the data file's load (FUZZ_SECONDS, 60 by default). Between them it
# installs the Debian package that the tests made on this machine and starts
# the installed register once.
set -euo pipefail
cd "$(dirname "$0")/.."
BLISTANA_CLANG=1 BLISTANA_INSTALLED_RUN=1 scripts/setup.sh
jobs="$(nproc)"

# The sanitizer tree builds while the plain tests run: they spend much of
# their time waiting on the programs they start and on the disk.
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBLISTANA_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs" >build-asan/build.log 2>&1 &
asan_build=$!
ctest --test-dir build --output-on-failure --parallel "$jobs" || { wait "$asan_build" || true; exit 1; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
# The package test has just made build/package/blistana_*.deb.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --reinstall ./build/package/blistana_*.deb
tests/install/installed_register.sh /usr

wait "$asan_build" || { tail -n 60 build-asan/build.log; exit 1; }
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
findings="$(mktemp -d)"
build-asan/tests/fuzz/load_fuzzer -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 "$findings" tests/fuzz/corpus
rm -rf "$findings"
