#!/usr/bin/env bash
# Installs everything Glossmill needs to build, run and test on Debian.
# Idempotent: quiet when all is present; runs apt-get update only when it must install.
set -euo pipefail

packages=(
    cmake ninja-build g++ make  # g++ brings its sanitizers' runtimes (the sanitize preset)
    googletest libgtest-dev
    clang
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    wine wine64 fonts-wine
    xvfb xauth xdotool x11-utils imagemagick icoutils
    python3
    ripgrep time util-linux
    nlohmann-json3-dev  # JSON and SARIF reports of glossmill-cli typos
    locales  # the ru_RU and CP1251 sources of the locale tests/cli/code_page.sh builds
    lld  # the linker of the mingw-clang preset
    dpkg-dev file lintian man-db unzip  # release packages and their tests
    neovim emacs-nox elpa-eglot vim vim-ale  # the real editor clients of the language server tests
    git pre-commit  # the test of the repository's pre-commit hooks
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=0

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# install PACKAGE...: those not yet installed, with one apt-get update per run.
install() {
    local missing=() p
    for p in "$@"; do installed "$p" || missing+=("$p"); done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "setup: installing ${missing[*]}"
    if [ "$updated" -eq 0 ]; then
        $sudo apt-get update -qq
        updated=1
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install "${packages[@]}"

# The VS Code extension is built with npm (scripts/release.sh). A nodejs from elsewhere
# may bring its own npm, which Debian's npm package would conflict with.
install nodejs
command -v npm >/dev/null || install npm

# The fuzz build needs libFuzzer and the sanitizer runtimes of the clang that is installed.
# Their package is named after clang's major version: libclang-rt-N-dev since clang 14 on
# Debian, libclang-common-N-dev before.
major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\)\..*/\1/p' | head -1)
[ -n "$major" ] || { echo "setup: cannot tell the version of clang from 'clang --version'" >&2; exit 1; }
runtime=""
for candidate in "libclang-rt-$major-dev" "libclang-common-$major-dev"; do
    if installed "$candidate" || apt-cache show "$candidate" >/dev/null 2>&1; then
        runtime=$candidate
        break
    fi
done
if [ -z "$runtime" ] && [ "$updated" -eq 0 ]; then
    # The package lists may be missing or stale on a fresh machine.
    $sudo apt-get update -qq
    updated=1
    for candidate in "libclang-rt-$major-dev" "libclang-common-$major-dev"; do
        apt-cache show "$candidate" >/dev/null 2>&1 && { runtime=$candidate; break; }
    done
fi
[ -n "$runtime" ] || { echo "setup: no clang runtime package found for clang $major" >&2; exit 1; }
install "$runtime"
