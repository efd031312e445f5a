#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the simulator need,
# only when some are missing. Sourced by test.sh and run.sh.
PCR_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5serialport5-dev qttools5-dev qttools5-dev-tools
    libqt5x11extras5-dev xvfb
    libjsoncpp-dev libgooglepinyin0-dev libssl-dev libsqlite3-dev sqlite3
    fonts-wqy-microhei fonts-font-awesome
    bzip2
)

pcr_install_deps() {
    local missing=()
    local p
    for p in "${PCR_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
