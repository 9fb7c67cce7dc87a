#!/usr/bin/env bash
# with-wine.sh COMMAND...
# Runs COMMAND with a virtual display and a fresh Wine prefix of its own, both started
# once here (each Wine start costs seconds), and ends both afterwards.
# With a display already set (and GLOSSMILL_XVFB unset), that display is used.
set -euo pipefail

export WINEDEBUG=-all
export WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/glossmill-wine.XXXXXX")"
xvfb_pid=""

cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX" "$WINEPREFIX.display"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] || [ -n "${GLOSSMILL_XVFB:-}" ]; then
    # Xvfb picks a free display number and writes it to the descriptor we give it.
    Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$WINEPREFIX.display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$WINEPREFIX.display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(cat "$WINEPREFIX.display")"
fi

wineboot -i >/dev/null 2>&1
# Without a window manager Wine draws no frame; let it draw its own so screenshots show one.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || true
wineserver -w

"$@"
