#!/usr/bin/env bash
# Headless Neovim as the language server's client, on a workspace of several files.
# Usage: neovim_test.sh GLOSSMILL_CLI
set -euo pipefail
server=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
command -v nvim >/dev/null || { echo "neovim_test: nvim is missing (scripts/setup.sh installs it)" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/.git" "$root/lib"
printf 'checkResult = 0\r\nPRINT checkResult\r\ns$ = "\xc3\xa9\xe2\x82\xac": y = chekResult\r\nIF CheckResult THEN END\r\n' > "$root/main.bas"
printf 'FUNCTION Check\n  checkResult = 1\nEND FUNCTION\n' > "$root/lib/check.bas"
# Modules: main.bas is the one file with code at the top, so all are one program.
printf "SUB Other\n' checkResult in a comment does not count\nPRINT checkResult\nEND SUB\n" > "$root/lib/other.bas"

cd "$root"
timeout 60 nvim --headless -u NONE -i NONE -n \
    --cmd "lua _G.glossmill_server = '$server'; _G.glossmill_root = '$root'" \
    -c "luafile $here/neovim_test.lua" 2>&1
