#!/usr/bin/env bash
# code_page.sh GLOSSMILL_CLI_EXE
# glossmill-cli.exe under Wine follows the ANSI code page of the locale Wine starts in.
# Under ru_RU.CP1251 (code page 1251) я (255) is a letter, so "REMя" is a word and no
# comment, and Ёлка (168 ...) equals ёлка (184 ...) for unique; under the C locale (code
# page 1252) ÿ (255) upper-cases to Ÿ (159) and separates words, and 168 and 184 are no
# letters. Each locale gets a Wine prefix of its own, since a running Wine keeps the code
# page it started with.
set -euo pipefail

exe=${1:?usage: code_page.sh GLOSSMILL_CLI_EXE}
work=$(mktemp -d "${TMPDIR:-/tmp}/glossmill-code-page.XXXXXX")
cleanup() {
    local prefix
    for prefix in "$work"/prefix-*; do
        if [ -d "$prefix" ]; then WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
export WINEDEBUG=-all

# The Russian locale in its Windows charset, built here: no system locale is needed or
# changed. Its sources come with Debian's locales package (scripts/setup.sh installs it).
mkdir -p "$work/locales"
if ! localedef -i ru_RU -f CP1251 "$work/locales/ru_RU.CP1251" 2>"$work/localedef.log"; then
    echo "code_page: cannot build the locale ru_RU.CP1251 (is the locales package installed?)" >&2
    sed 's/^/  /' "$work/localedef.log" >&2
    exit 1
fi

printf 'Ab \xff REM\xff x\r\n\xb8\xeb\xea\xe0\r\n\xa8\xeb\xea\xe0' >"$work/code.txt"
printf '\xb8\xeb\xea\xe0\r\n\xa8\xeb\xea\xe0' >"$work/words.txt"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

failures=0
# check LOCALE WANT-BYTES COMMAND...: glossmill-cli.exe's output, byte for byte.
check() {
    local locale=$1 want=$2
    shift 2
    printf '%b' "$want" >"$work/want"
    if ! LOCPATH="$work/locales" LC_ALL=$locale WINEPREFIX="$work/prefix-$locale" \
        wine "$exe" "$@" >"$work/got" 2>"$work/err"; then
        echo "FAIL $locale: glossmill-cli $* exited with an error: $(cat "$work/err")" >&2
        failures=$((failures + 1))
    elif ! cmp -s "$work/got" "$work/want"; then
        echo "FAIL $locale: glossmill-cli $*" >&2
        echo "  want: $(od -An -tx1 "$work/want")" >&2
        echo "  got:  $(od -An -tx1 "$work/got")" >&2
        failures=$((failures + 1))
    else
        echo "ok   $locale: glossmill-cli $*"
    fi
}

code=$(windows_path "$work/code.txt")
words=$(windows_path "$work/words.txt")
check ru_RU.CP1251 'Ab\r\n\xff\r\nREM\xff\r\nx\r\n\xeb\xea\xe0\r\n\xeb\xea\xe0' extract --raw "$code"
check ru_RU.CP1251 '\xa8\xeb\xea\xe0' unique --raw "$words"
check C 'Ab\r\n\xeb\xea\xe0\r\n\xeb\xea\xe0' extract --raw "$code"
check C '\xa8\xeb\xea\xe0\r\n\xb8\xeb\xea\xe0' unique --raw "$words"

if [ "$failures" -gt 0 ]; then
    echo "code_page: $failures of 4 checks failed" >&2
    exit 1
fi
echo "code_page: all 4 checks passed"
