#!/usr/bin/env bash
# release.sh: sets up the machine, builds the release programs and packs them with cpack:
#   build/release/glossmill-<version>-win64.zip   glossmill.exe, glossmill-cli.exe, the help
#                                                 page, README.txt, LICENSE.txt
#   build/release/glossmill-cli_<version>_amd64.deb  the Linux glossmill-cli and its man page
#   build/release/glossmill-vscode-<version>-win32-x64.vsix  the VS Code extension (editors/vscode),
#   build/release/glossmill-vscode-<version>-linux-x64.vsix  one package a platform, each with the
#                                                 glossmill-cli of the zip or of the .deb; built
#                                                 with its locked npm packages
# Release builds of their own (no tests) under build/release/, so that what is packed is
# exactly what the packaging builds. GLOSSMILL_RELEASE_DIR overrides the folder,
# GLOSSMILL_JOBS the number of build jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

out=${GLOSSMILL_RELEASE_DIR:-build/release}
jobs=${GLOSSMILL_JOBS:-$(nproc)}
mkdir -p "$out"
out=$(realpath "$out")

# pack NAME CMAKE_ARGS...: configure and build $out/NAME, then cpack it into $out.
pack() {
    local dir=$out/$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOSSMILL_TESTS=OFF "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    (cd "$dir" && cpack) >/dev/null
    find "$dir/packages" -maxdepth 1 -type f \( -name '*.zip' -o -name '*.deb' \) -exec cp {} "$out/" \;
}

rm -f "$out"/*.zip "$out"/*.deb "$out"/*.vsix
pack mingw -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
pack native

# The VS Code extension: a platform package for Windows x64 and one for Linux x64, each
# holding that platform's glossmill-cli as the zip and the .deb ship it (stripped) and the
# notices of what that program holds.
version=$(sed -n 's/^project(Glossmill VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$out/glossmill-$version-win64.zip
deb=$out/glossmill-cli_${version}_amd64.deb
bundled="The JavaScript packages bundled into dist/extension.js, with their licences: dist/NOTICES.txt."
(
    cd editors/vscode
    npm ci --no-audit --no-fund >/dev/null
    rm -rf server
    mkdir server
    # vsix TARGET: pack server/ and LICENSE.txt as they are (vsce builds the rest first).
    vsix() {
        npx vsce package --target "$1" --no-dependencies --allow-missing-repository \
            -o "$out/glossmill-vscode-$version-$1.vsix" >/dev/null
        rm -f server/*
    }
    unzip -p "$zip" glossmill-cli.exe >server/glossmill-cli.exe
    { unzip -p "$zip" LICENSE.txt | tr -d '\r'; printf '\n%s\n' "$bundled"; } >LICENSE.txt
    vsix win32-x64
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/glossmill-cli >server/glossmill-cli
    chmod 755 server/glossmill-cli
    { cat ../../LICENSE; sed 's/glossmill-cli\.exe/glossmill-cli/' ../../cmake/notices-json.txt
      printf '\n%s\n' "$bundled"; } >LICENSE.txt
    vsix linux-x64
    rm -rf server
)

echo "release: in $out:"
(cd "$out" && ls -l -- *.zip *.deb *.vsix)
