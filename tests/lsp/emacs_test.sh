#!/usr/bin/env bash
# Emacs in batch mode with the documented set-up (SETUP on load-path, then required, after
# the packages are activated as at an ordinary start) and glossmill-cli on the PATH. Not -Q,
# which also drops site-lisp from load-path, where Debian's elpa-eglot is: -q (implied by
# --batch) and --no-site-file keep out all but the packages themselves.
# Usage: emacs_test.sh GLOSSMILL_CLI SETUP [DOC]
set -euo pipefail
server=$(realpath -e "$1")
setup=$(realpath -e "$2")
doc=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
command -v emacs >/dev/null || { echo "emacs_test: emacs is missing (scripts/setup.sh installs it)" >&2; exit 1; }

init="(require 'glossmill)"
if [ -n "$doc" ]; then
    grep -qF -- "$init" "$doc" || { echo "FAILED: $doc does not tell users to write $init" >&2; exit 1; }
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/.git" "$root/lib" "$root/home" "$root/bin"
ln -s "$server" "$root/bin/glossmill-cli"
printf 'checkResult = 0\nPRINT checkResult\ny = chekResult\nIF CheckResult THEN END\n' > "$root/main.bas"
printf 'FUNCTION Check\n  checkResult = 1\n  PRINT checkResult\nEND FUNCTION\n' > "$root/lib/check.bas"

cd "$root"
HOME=$root/home PATH=$root/bin:$PATH timeout 60 emacs --batch --no-site-file \
    --eval "(package-activate-all)" \
    --eval "(add-to-list 'load-path \"$(dirname "$setup")\")" --eval "$init" \
    -l "$here/emacs_test.el" 2>&1
