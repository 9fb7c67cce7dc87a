# shellcheck shell=bash
# Sourced by the scripts that drive the real glossmill.exe under scripts/with-wine.sh.
# The caller sets $probe (the path of glossmill_probe.exe) and defines fail MESSAGE.

# probe STEP...: glossmill_probe, which waits on the window's state with limits.
# shellcheck disable=SC2154  # probe is set by the caller
probe() { wine "$probe" "$@"; }

# start_glossmill DIR SECONDS: glossmill.exe started in DIR, its main window shown within
# SECONDS and given the focus, ready for keys; sets pid and wid.
start_glossmill() {
    (cd "$1" && exec wine glossmill.exe) &
    pid=$!
    probe wait "$2" || fail "glossmill.exe showed no window"
    wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Glossmill  v' | head -1)
    [ -n "$wid" ] || fail "no X window for the program"
    xdotool windowfocus --sync "$wid"
    probe active 10 || fail "the window did not take the focus"
}
