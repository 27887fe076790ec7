#!/usr/bin/env bash
# Installs the Debian packages Cinvara needs to build, test and run, when any is missing.
# Run by the build, test, sanitizer and fuzz scripts; packages given as arguments are needed too.
# Safe to run again.
set -euo pipefail

CINVARA_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-webengine-dev qt6-image-formats-plugins qt6-svg-dev libgl-dev
    libzip-dev
    xvfb xauth
    libxml2-utils # xmllint: the tests parse the HTML album with it
    zip unzip # the archive suite reads backups back with unzip; the backup benchmark compares with zip
    desktop-file-utils appstream # the install suite validates the desktop entry and the metainfo
    "$@"
)

missing=()
for pkg in "${CINVARA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then
        SUDO="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
