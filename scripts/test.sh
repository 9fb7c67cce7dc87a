#!/usr/bin/env bash
# Sets up the machine, builds every preset and runs all tests:
# native (engine, command-line tool), sanitize (the same under AddressSanitizer, UBSan and
# libstdc++'s assertions), mingw (everything, under Wine), mingw-clang (the same, built by
# clang; to keep CI short its preset runs the tests labelled "unit", not those labelled
# corpus, memory and system), fuzz (libFuzzer, its targets side by side); then makes the
# release packages with scripts/release.sh (the VS Code extension among them) and tests them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
for preset in native sanitize mingw mingw-clang fuzz; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

ctest --preset native -j "$jobs"
ctest --preset sanitize -j "$jobs"
scripts/with-wine.sh ctest --preset mingw -j "$jobs"
scripts/with-wine.sh ctest --preset mingw-clang -j "$jobs"
ctest --preset fuzz -j "$jobs"

# The release packages as a user gets them.
node tests/release/lock_engines_test.js editors/vscode/package-lock.json
bash scripts/release.sh
version=$(sed -n 's/^project(Glossmill VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bash tests/release/deb_test.sh "build/release/glossmill-cli_${version}_amd64.deb"
bash tests/release/vsix_test.sh "build/release/glossmill-vscode-${version}-linux-x64.vsix" \
    "build/release/glossmill-vscode-${version}-win32-x64.vsix"
(cd editors/vscode && npm test)  # after release.sh, which installs its packages
scripts/with-wine.sh bash tests/release/zip_test.sh "build/release/glossmill-${version}-win64.zip" \
    build/mingw/tests/window/glossmill_probe.exe x86_64-w64-mingw32-objdump
