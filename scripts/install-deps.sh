#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-positioning-dev qt6-multimedia-dev
    libqt6sql6-sqlite qtkeychain-qt6-dev libzxing-dev libicu-dev libcpp-httplib-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev
    fonts-noto-cjk gnome-keyring dbus xvfb xauth
    libglib2.0-bin
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
fi
