#!/usr/bin/env bash
# pre_commit.sh HOOKS_FILE GLOSSMILL_CLI
# The hooks of .pre-commit-hooks.yaml as pre-commit runs them in a user's repository:
# the BASIC files in any letter case are passed and nothing else, the findings fail the
# commit, the project hook counts the whole tree and runs only for a BASIC file.
set -euo pipefail

hooks=${1:?usage: pre_commit.sh HOOKS_FILE GLOSSMILL_CLI}
cli=${2:?usage: pre_commit.sh HOOKS_FILE GLOSSMILL_CLI}
command -v pre-commit >/dev/null || { echo "pre_commit: pre-commit is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/glossmill-pre-commit.XXXXXX")
trap 'rm -rf "$work"' EXIT
export PRE_COMMIT_HOME=$work/cache PATH=$(cd "$(dirname "$cli")" && pwd):$PATH
export GIT_CONFIG_NOSYSTEM=1 HOME=$work  # no user's git settings
git() { command git -c user.name=test -c user.email=test@example.invalid -c init.defaultBranch=main "$@"; }

# The hooks alone in a repository of their own, as pre-commit fetches a hook repository.
mkdir "$work/hooks"
cp "$hooks" "$work/hooks/.pre-commit-hooks.yaml"
git -C "$work/hooks" init -q
git -C "$work/hooks" add -A
git -C "$work/hooks" commit -qm hooks

mkdir -p "$work/code/lib"
cd "$work/code"
git init -q
printf '%s\n' "'\$INCLUDE: 'SLIP.BAS'" "'\$INCLUDE: 'lib/x.Bi'" 'Total = Total + Total' > names.bas  # one program
printf 'Print Totl\n' > SLIP.BAS
printf 'Print Toatl\n' > lib/x.Bi
# Read as BASIC it would be a finding of its own: passed, it would show.
printf 'Total = Total + Total\nPrint Tatal\n' > notes.txt
git add -A

failures=0
# expect WHAT STATUS PATTERN... -- ARGS: try-repo's status, and each extended regex found
# in its output (a pattern after ! must not be).
expect() {
    local what=$1 want=$2 out status pattern
    shift 2
    local patterns=()
    while [ "$1" != -- ]; do patterns+=("$1"); shift; done
    shift
    status=0
    out=$(pre-commit try-repo "$work/hooks" "$@" 2>&1) || status=$?
    if [ "$status" -ne "$want" ]; then
        echo "FAIL $what: status $status, want $want"; echo "$out" | sed 's/^/  /'; failures=$((failures + 1)); return
    fi
    for pattern in "${patterns[@]}"; do
        if [ "${pattern:0:1}" = '!' ]; then
            if grep -Eq -- "${pattern:1}" <<<"$out"; then
                echo "FAIL $what: output holds ${pattern:1}"; echo "$out" | sed 's/^/  /'; failures=$((failures + 1)); return
            fi
        elif ! grep -Eq -- "$pattern" <<<"$out"; then
            echo "FAIL $what: output lacks $pattern"; echo "$out" | sed 's/^/  /'; failures=$((failures + 1)); return
        fi
    done
    echo "ok $what"
}

expect "the BASIC files of any case, counted together" 1 \
    "^SLIP\.BAS:1:7: Totl: used once; did you mean 'Total' \(3 uses\)\?$" \
    "^lib/x\.Bi:1:7: Toatl: used once" '!notes\.txt' -- glossmill-typos --all-files
expect "no BASIC file among those committed" 0 'glossmill-cli typos\.+\(no files to check\)Skipped' -- \
    glossmill-typos --files notes.txt
expect "the project hook over the whole tree" 1 "SLIP\.BAS:1:7: Totl" "lib/x\.Bi:1:7: Toatl" '!notes\.txt' -- \
    glossmill-typos-project --files names.bas
expect "the project hook without a BASIC file" 0 '\(no files to check\)Skipped' -- \
    glossmill-typos-project --files notes.txt

printf 'Print Total\n' > SLIP.BAS
printf 'Print Total\n' > lib/x.Bi
git add -A
expect "nothing to report" 0 'glossmill-cli typos\.+Passed' -- glossmill-typos --all-files

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
