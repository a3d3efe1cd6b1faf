#!/usr/bin/env bash
# Installs the build in $1 under a scratch prefix and checks what a desktop
# reads there: the files, the desktop entry and metainfo as their validators
# see them, and that the entry's program and icon are the ones installed.
set -euo pipefail
build="$1"
source "$(dirname "$0")/installed_files.sh"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }

expect_installed_files "$prefix" || failed=1
desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >/dev/null || {
    appstreamcli validate --no-net "$metainfo"
    fail "appstreamcli validate"
}

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "Auto Blistana" ] || fail "Name is '$(entry Name)'"
# Serbian in Latin letters without diacritics: plain ASCII.
comment="$(entry Comment)"
[ -n "$comment" ] && ! LC_ALL=C grep -q '[^ -~]' <<<"$comment" || fail "Comment '$comment' is empty or not ASCII"
[[ ";$(entry Categories)" == *";Office;"* ]] || fail "Categories '$(entry Categories)' lack Office"
program="$(entry Exec | cut -d' ' -f1)"
[ -x "$prefix/bin/$program" ] || fail "Exec names '$program', which is not installed in bin/"
icon="$(entry Icon)"
compgen -G "$prefix/share/icons/hicolor/*/apps/$icon.*" >/dev/null || fail "Icon '$icon' is not in the hicolor theme"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $app_id.desktop"

# Each PNG has the size its folder says.
for png in "$prefix"/share/icons/hicolor/*x*/apps/*.png; do
    size="$(basename "$(dirname "$(dirname "$png")")")"
    file -b "$png" | grep -q "^PNG image data, ${size%x*} x ${size#*x}," \
        || fail "$png is $(file -b "$png")"
done
exit "$failed"
