#!/usr/bin/env bash
# The VS Code extension's packages as packed: each one's platform as its manifest names it
# and as its file name says, the handful of files it holds, the server of that platform
# inside it (run, for Linux: a session of the language protocol), the bundled code with
# nothing outside it but VS Code and Node.js, the README and the icon of the details page.
# (VS Code itself is not run here.)
# Usage: vsix_test.sh PATH/TO/glossmill-vscode-VERSION-TARGET.vsix...
set -euo pipefail
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "vsix_test: $*" >&2; exit 1; }
[ $# -gt 0 ] || fail "usage: vsix_test.sh VSIX..."

for vsix in "$@"; do
    name=$(basename "$vsix")
    rm -rf "${dir:?}"/*
    unzip -q "$vsix" -d "$dir"
    manifest=$dir/extension.vsixmanifest
    [ -f "$manifest" ] || fail "$name: no manifest"
    target=$(sed -n 's/.*<Identity [^>]*TargetPlatform="\([^"]*\)".*/\1/p' "$manifest")
    [ -n "$target" ] || fail "$name: the manifest names no target platform"
    [[ $name == *-"$target".vsix ]] || fail "$name: the manifest's platform is $target"
    case $target in
        win32-x64) server=glossmill-cli.exe; format='PE32+ executable (console) x86-64' ;;
        linux-x64) server=glossmill-cli; format='ELF 64-bit LSB .*x86-64' ;;
        *) fail "$name: a platform with no server: $target" ;;
    esac

    # Exactly these files: no sources, no build tools, no node_modules.
    files=('[Content_Types].xml' extension.vsixmanifest extension/LICENSE.txt extension/README.md
           extension/dist/NOTICES.txt extension/dist/extension.js extension/dist/terminateProcess.sh
           extension/icon.png extension/package.json "extension/server/$server")
    have=$(unzip -Z1 "$vsix" | LC_ALL=C sort | tr '\n' ' ')
    want=$(printf '%s\n' "${files[@]}" | LC_ALL=C sort | tr '\n' ' ')
    [ "$have" = "$want" ] || fail "$name holds: $have; not: $want"

    # The server of the platform, where the extension looks for it, and runnable.
    ext=$dir/extension
    file -b "$ext/server/$server" | grep -q "^$format" ||
        fail "$name: server/$server is $(file -b "$ext/server/$server")"
    grep -q "$server" "$ext/dist/extension.js" || fail "$name: the extension does not look for $server"
    if [ "$target" = linux-x64 ]; then
        unzip -Z -l "$vsix" "extension/server/$server" | grep -q '^-rwxr-xr-x' ||
            fail "$name: server/$server is packed without its mode bits"
        node "$here/vsix_server.js" "$ext/server/$server" || fail "$name: the packed server failed"
    fi
    if [ "$target" = win32-x64 ] && ! grep -q 'winpthreads' "$ext/LICENSE.txt"; then
        fail "$name: the licence names not the runtime linked into $server"
    fi
    grep -q 'nlohmann/json' "$ext/LICENSE.txt" || fail "$name: the licence does not name nlohmann/json"

    # The code: one bundle whose only outside modules are VS Code's and Node.js's own.
    main=$(node -p 'require(process.argv[1]).main' "$ext/package.json")
    [ "$ext/$main" -ef "$ext/dist/extension.js" ] || fail "$name: the main file is '$main'"
    outside=$(grep -o 'require("[^"]*")' "$ext/dist/extension.js" | sed 's/require("\(.*\)")/\1/' | sort -u |
              node -e 'const b = new Set(require("module").builtinModules);
                       const lines = require("fs").readFileSync(0, "utf8").split("\n").filter(Boolean);
                       console.log(lines.filter(m => m !== "vscode" && !b.has(m.replace(/^node:/, ""))).join(" "))')
    [ -z "$outside" ] || fail "$name: the bundle needs modules it does not hold: $outside"
    grep -q 'vscode-languageclient' "$ext/dist/NOTICES.txt" || fail "$name: no notice of the language client"

    # No language of its own, and the details page.
    node -e 'const p = require(process.argv[1]); process.exit(p.contributes.languages ? 1 : 0)' \
        "$ext/package.json" || fail "$name: the extension declares a language"
    grep -q 'Path="extension/README.md"' "$manifest" || fail "$name: the README is not the details page"
    grep -q 'glossmill.path' "$ext/README.md" || fail "$name: the README gives no settings"
    grep -q '<Icon>extension/icon.png</Icon>' "$manifest" || fail "$name: no icon in the manifest"
    file -b "$ext/icon.png" | grep -q '^PNG image data, 128 x 128, 8-bit/color RGBA' ||
        fail "$name: the icon is $(file -b "$ext/icon.png")"
    echo "vsix_test: $name: $target, its server and $(unzip -Z1 "$vsix" | wc -l) files"
done
