#!/usr/bin/env bash
# Neovim started as a user starts it, with the documented set-up: SETUP copied in as
# lua/glossmill.lua (a link, so the file tested is the one shipped), init.lua the line the
# docs give, glossmill-cli on the PATH; then every file of the dialect corpus opened.
# Usage: neovim_attach_test.sh GLOSSMILL_CLI SETUP DIALECTS [DOC]
set -euo pipefail
server=$(realpath -e "$1")
setup=$(realpath -e "$2")
dialects=$(realpath -e "$3")
doc=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
command -v nvim >/dev/null || { echo "neovim_attach_test: nvim is missing (scripts/setup.sh installs it)" >&2; exit 1; }

init="require('glossmill').setup()"
if [ -n "$doc" ]; then
    grep -qF -- "$init" "$doc" || { echo "FAILED: $doc does not tell users to write $init" >&2; exit 1; }
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/nvim/lua" "$home/data" "$home/state" "$home/cache"
ln -s "$setup" "$home/config/nvim/lua/glossmill.lua"
echo "$init" > "$home/config/nvim/init.lua"
[ "$(basename "$server")" = glossmill-cli ] || { ln -s "$server" "$home/glossmill-cli"; server=$home/glossmill-cli; }

cd "$home"
PATH=$(dirname "$server"):$PATH XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
XDG_STATE_HOME=$home/state XDG_CACHE_HOME=$home/cache GLOSSMILL_DIALECTS=$dialects \
    timeout 120 nvim --headless -i NONE -n -c "luafile $here/neovim_attach_test.lua" 2>&1
