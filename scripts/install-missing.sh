# Sourced: install_missing PACKAGE... installs those of the Debian packages
# that are not installed yet.
install_missing() {
    local missing=() installed
    # One query for all: a start with nothing to install stays quick.
    installed=$'\n'"$( (dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true) | sed -n 's/ .* ok installed$//p')"$'\n'
    for package in "$@"; do
        [[ "$installed" == *$'\n'"$package"$'\n'* ]] || missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}
