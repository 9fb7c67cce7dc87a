#!/usr/bin/env bash
# Vim started as a user starts it, with ALE (Debian's vim-ale) and the documented set-up
# linked into ~/.vim/plugin, glossmill-cli on the PATH.
# Usage: vim_test.sh GLOSSMILL_CLI SETUP
set -euo pipefail
server=$(realpath -e "$1")
setup=$(realpath -e "$2")
here=$(cd "$(dirname "$0")" && pwd)
command -v vim >/dev/null || { echo "vim_test: vim is missing (scripts/setup.sh installs it)" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home/.vim/plugin" "$root/bin" "$root/project/.git"
ln -s "$setup" "$root/home/.vim/plugin/glossmill.vim"
ln -s "$server" "$root/bin/glossmill-cli"
echo 'filetype plugin on' > "$root/home/.vimrc"
cd "$root/project"
printf 'checkResult = 0\nPRINT checkResult\ny = chekResult\nIF checkResult THEN END\nPRINT checkResult\n' > MAIN.BAS
printf 'PRINT 1\n' > prog.bas
printf 'VERSION 5.00\nBegin VB.Form Form1\nEnd\n' > Form1.Frm
printf 'VERSION 1.0 CLASS\n' > Class1.cls
printf '%%MAX = 10\n' > equates.inc
printf '; PureBasic\n' > window.PBI
printf '   10REM > trees\n   20MODE 1\n' > trees
printf 'REMEMBER the milk\n' > notes

out=$root/result.txt
HOME=$root/home PATH=$root/bin:$PATH GLOSSMILL_VIM_OUT=$out \
    timeout 60 vim -N -i NONE --not-a-term -S "$here/vim_test.vim" </dev/null >/dev/null 2>&1 || true
[ -s "$out" ] || { echo "FAILED: vim wrote no result"; exit 1; }
cat "$out"
