#!/usr/bin/env bash
# screenshot.sh [--no-build] [OUT.png]
# Builds glossmill.exe (mingw preset), runs it on a fresh virtual display with a fresh
# Wine prefix and a settings file that names the sample program docs/sample/Inventory.bas
# (copied to C:\Code in the prefix, so the caption shows a plain Windows path), reloads that
# file (Ctrl+R), extracts its words (Ctrl+W), saves a picture of the window to OUT.png
# (default docs/screenshot.png) and closes the program with Alt+F4 once it has the focus.
# GLOSSMILL_BUILD_DIR overrides the build folder.
set -euo pipefail

fail() { echo "screenshot: $*" >&2; exit 1; }

if [ "${1:-}" = "--inside" ]; then
    # Run by scripts/with-wine.sh: DISPLAY and WINEPREFIX are ours.
    exe=$2 probe=$3 code=$4 out=$5
    work=$(mktemp -d "${TMPDIR:-/tmp}/glossmill-shot.XXXXXX")
    pid=""
    # shellcheck disable=SC2317  # run by the trap
    cleanup() {
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
        rm -rf "$work"
    }
    trap cleanup EXIT
    winpath() { echo "Z:${1//\//\\}"; }
    # shellcheck source=scripts/glossmill-window.sh
    . "$(dirname "${BASH_SOURCE[0]}")/glossmill-window.sh"
    keys() { xdotool key --clearmodifiers "$@"; }
    # The exe alone in a folder of its own, as a user would have it, with settings that
    # name the code file and give the window room.
    cp "$exe" "$work/glossmill.exe"
    mkdir -p "$WINEPREFIX/drive_c/Code"
    cp "$code" "$WINEPREFIX/drive_c/Code/Inventory.bas"
    printf '[All]\r\nLeft=100\r\nTop=100\r\nWidth=640\r\nHeight=420\r\nFileName=%s\r\n' \
        'C:\Code\Inventory.bas' >"$work/glossmill.ini"
    start_glossmill "$work" 60
    head -c 40 "$code" >"$work/code-head"
    printf 'DECLARE\r\nSUB\r\nShowItem\r\n' >"$work/words-head"
    keys ctrl+r
    probe starts 500 "$(winpath "$work/code-head")" 20 || fail "Ctrl+R did not load $code"
    keys ctrl+w
    probe starts 501 "$(winpath "$work/words-head")" 20 || fail "Ctrl+W listed other words"
    # Wait until it is painted: toolbar pictures and text give it many colours, and two
    # pictures in a row are the same once nothing changes any more.
    for _ in $(seq 100); do
        import -window "$wid" "$work/shot.png"
        if [ "$(convert "$work/shot.png" -format '%k' info:)" -ge 16 ] && [ -f "$work/last.png" ] &&
            [ "$(compare -metric AE "$work/shot.png" "$work/last.png" null: 2>&1 || true)" = 0 ]; then
            break
        fi
        mv "$work/shot.png" "$work/last.png"
        sleep 0.1
    done
    [ -f "$work/shot.png" ] || mv "$work/last.png" "$work/shot.png"
    mv "$work/shot.png" "$out"
    # Alt+F4 reaches the program only while its window has the focus.
    xdotool windowfocus --sync "$wid"
    probe active 10 || fail "the window did not take the focus to close"
    keys alt+F4
    probe gone 15 || fail "the program did not close on Alt+F4"
    wait "$pid" || fail "the program ended with exit code $?"
    pid=""
    exit 0
fi

here=$PWD
cd "$(dirname "$0")/.."
build=${GLOSSMILL_BUILD_DIR:-build/mingw}
if [ "${1:-}" = "--no-build" ]; then
    shift
else
    cmake --preset mingw -B "$build" >/dev/null
    cmake --build "$build" --target glossmill glossmill_probe
fi
out=${1:-docs/screenshot.png}
case "$out" in /*) ;; *) [ "$#" -gt 0 ] && out="$here/$out" ;; esac
mkdir -p "$(dirname "$out")"
code=$(realpath -e docs/sample/Inventory.bas)
# A virtual display of our own even when one is set, so the picture is the same anywhere.
GLOSSMILL_XVFB=1 scripts/with-wine.sh "$PWD/scripts/screenshot.sh" --inside \
    "$(realpath "$build/window/glossmill.exe")" "$(realpath "$build/tests/window/glossmill_probe.exe")" \
    "$code" "$(realpath -m "$out")"
echo "screenshot: saved $out"
