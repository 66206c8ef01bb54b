#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the tool. Needs root.
set -euo pipefail
packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev llvm
    libgtest-dev googletest libbenchmark-dev
    g++-mingw-w64-x86-64 wine wine64 xvfb xauth fonts-ipafont-gothic imagemagick
    locales
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
