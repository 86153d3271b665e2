#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, from Debian's packages, whatever the build and the tests need and
# the machine lacks. Sourced by scripts/run and scripts/test.
set -euo pipefail

VELLUMINE_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libgl-dev libxcb1-dev
    libgtest-dev
    clang libclang-rt-14-dev time
    xvfb xauth xdotool python3 python3-yaml
    fonts-liberation2
    dpkg-dev desktop-file-utils appstream
    clang-format clang-tidy shellcheck
    file help2man gzip lintian man-db bash-completion
    debhelper reuse
    xfsprogs
    parallel
)

vellumine_missing_packages() {
    local missing=()
    for pkg in "${VELLUMINE_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]:-}"
}

vellumine_install_deps() {
    local missing
    missing=$(vellumine_missing_packages)
    [ -z "$missing" ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing: $missing"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}
