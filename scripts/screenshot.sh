#!/usr/bin/env bash
# screenshot.sh [--no-build] [OUT.png]
# Builds glossmill.exe (mingw preset), runs it on a fresh virtual display with a fresh
# Wine prefix, saves a picture of its window to OUT.png (default docs/screenshot.png)
# and closes the program with Alt+F4. GLOSSMILL_BUILD_DIR overrides the build folder.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
    # Run by scripts/with-wine.sh: DISPLAY and WINEPREFIX are ours.
    exe=$2 out=$3
    work=$(mktemp -d "${TMPDIR:-/tmp}/glossmill-shot.XXXXXX")
    pid=""
    cleanup() {
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
        rm -rf "$work"
    }
    trap cleanup EXIT
    # The exe alone in a folder of its own, as a user would have it.
    cp "$exe" "$work/glossmill.exe"
    (cd "$work" && exec wine glossmill.exe) &
    pid=$!
    wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Glossmill  v' | head -1)
    [ -n "$wid" ] || { echo "screenshot: the window did not appear" >&2; exit 1; }
    # Wait until it is painted: toolbar pictures and text give it many colours.
    for _ in $(seq 100); do
        import -window "$wid" "$work/shot.png"
        [ "$(convert "$work/shot.png" -format '%k' info:)" -ge 16 ] && break
        sleep 0.1
    done
    mv "$work/shot.png" "$out"
    xdotool windowfocus --sync "$wid"
    sleep 0.2
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && echo "screenshot: the program did not close on Alt+F4" >&2
    exit 0
fi

here=$PWD
cd "$(dirname "$0")/.."
build=${GLOSSMILL_BUILD_DIR:-build/mingw}
if [ "${1:-}" = "--no-build" ]; then
    shift
else
    cmake --preset mingw -B "$build" >/dev/null
    cmake --build "$build" --target glossmill
fi
out=${1:-docs/screenshot.png}
case "$out" in /*) ;; *) [ "$#" -gt 0 ] && out="$here/$out" ;; esac
mkdir -p "$(dirname "$out")"
# A virtual display of our own even when one is set, so the picture is the same anywhere.
GLOSSMILL_XVFB=1 scripts/with-wine.sh "$PWD/scripts/screenshot.sh" --inside \
    "$(realpath "$build/window/glossmill.exe")" "$(realpath -m "$out")"
echo "screenshot: saved $out"
