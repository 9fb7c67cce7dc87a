#!/usr/bin/env bash
# end_to_end.sh GLOSSMILL_EXE PROBE_EXE WORK_DIR
# The real glossmill.exe as a user meets it: copied alone into a fresh folder, started
# under Wine on the test run's display, read from another process, photographed, and
# closed with Alt+F4 through the X server. Needs DISPLAY and WINEPREFIX
# (scripts/with-wine.sh). To extend: add checks between "started" and "close".
set -euo pipefail

exe=$1 probe=$2 work=$3
: "${DISPLAY:?needs a display: run under scripts/with-wine.sh}"
rm -rf "$work"
mkdir -p "$work/run"
cp "$exe" "$work/run/glossmill.exe"

pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT

fail() { echo "end_to_end: $*" >&2; exit 1; }

# probe STEP...: the probe runs in Wine with files named by their Wine path.
probe() { wine "$probe" "$@"; }
winpath() { echo "Z:$1"; }

# expect_text ID WANT: the text of control ID (0: the caption) is exactly WANT.
expect_text() {
    local file="$work/text-$1"
    probe save "$1" "$(winpath "$file")"
    printf '%s' "$2" >"$file.want"
    cmp -s "$file" "$file.want" ||
        fail "control $1 holds $(od -c "$file" | head -5), want $(od -c "$file.want" | head -5)"
}

# --- started
(cd "$work/run" && exec wine glossmill.exe) &
pid=$!
probe wait 30 || fail "no window"

expect_text 0 "Glossmill  v1.0"
expect_text 500 $'Sub MySub\r\n   s += "text"\r\n   Call MyFunction \'comment\r\nEnd Sub'
expect_text 501 "<output>"

# The screenshot shows the window: its area holds many colours (toolbar pictures, text).
wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Glossmill  v' | head -1)
[ -n "$wid" ] || fail "no X window for the program"
import -window root "$work/screen.png"
eval "$(xdotool getwindowgeometry --shell "$wid")"
colours=$(convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format '%k' info:)
[ "$colours" -ge 16 ] || fail "the window's area of the screenshot has only $colours colours"
echo "end_to_end: screenshot $work/screen.png, window ${WIDTH}x${HEIGHT} at $X,$Y, $colours colours"

# --- close, as a user does
xdotool windowfocus --sync "$wid"
probe active 10 || fail "the window did not take the focus"
xdotool key --clearmodifiers alt+F4
for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 15 s after Alt+F4"
set +e
wait "$pid"
code=$?
set -e
pid=""
[ "$code" -eq 0 ] || fail "exit code $code"
echo "end_to_end: closed with Alt+F4, exit code 0"
