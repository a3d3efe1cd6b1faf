#!/usr/bin/env bash
# Makes the Debian package from the build in $1 and checks it as dpkg sees it:
# its fields, the dependencies found in its programs, and its files, unpacked
# into a scratch root where its data file checker must run. The package stays
# in $1/package, where the test command installs it from.
set -euo pipefail
build="$(realpath "$1")"
fixtures="$(realpath "$2")"
source "$(dirname "$0")/installed_files.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)

failed=0
fail() { echo "FAIL: $*"; failed=1; }

debs=("$build"/package/blistana_*_"$(dpkg --print-architecture)".deb)
[ -f "${debs[0]}" ] && [ "${#debs[@]}" = 1 ] || { echo "FAIL: no single package: ${debs[*]}"; exit 1; }
deb="${debs[0]}"
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = blistana ] || fail "Package is '$(field Package)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# A short description on the first line, a long one of its own after it.
description="$(field Description)"
[ -n "$(head -n1 <<<"$description")" ] && [ "$(wc -l <<<"$description")" -ge 3 ] \
    || fail "Description lacks a short or a long part: '$description'"
# Dependencies found by dpkg-shlibdeps in the programs, with versions.
depends="$(field Depends)"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $library ("* ]] || fail "Depends lacks a versioned $library: '$depends'"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
expect_installed_files "$root/usr" || failed=1
[ -z "$(find "$root" -path "$root/usr" -prune -o -type f -print)" ] || fail "files outside /usr"

"$root/usr/bin/blistana-check" "$fixtures/complete.txt" >/dev/null || fail "the packaged blistana-check did not read a file"
exit "$failed"
