# shellcheck shell=bash
# What an installation holds, relative to its prefix: the programs, the menu
# entry, the software-centre metainfo and the icon in the sizes desktops ask
# for. Sourced by the install tree and package tests.
app_id=rs.blistana.Blistana
installed_files=(
    bin/blistana
    bin/blistana-check
    bin/blistana-generate
    bin/blistana-izvestaj
    lib/blistana/blistana-izvestaj-prozor.so
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg"
)
for size in 16 22 24 32 48 64 128 256; do
    installed_files+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done

# Fails, naming the difference, unless the tree under $1 holds exactly
# installed_files.
expect_installed_files() {
    local found expected
    found="$(cd "$1" && find . -type f -printf '%P\n' | sort)"
    expected="$(printf '%s\n' "${installed_files[@]}" | sort)"
    if [ "$found" != "$expected" ]; then
        echo "FAIL: files under $1 (- expected, + found):"
        diff <(echo "$expected") <(echo "$found") | grep '^[<>]' | sed 's/^</-/; s/^>/+/'
        return 1
    fi
}
