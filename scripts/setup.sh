#!/usr/bin/env bash
# Installs everything Glossmill needs to build, run and test on Debian.
# Idempotent: quiet when all is present; runs apt-get update only when it must install.
set -euo pipefail

packages=(
    cmake ninja-build g++ make
    googletest libgtest-dev
    clang libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    wine wine64
    xvfb xauth xdotool x11-utils imagemagick icoutils
    python3
    ripgrep time util-linux
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
