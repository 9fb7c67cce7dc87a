# shellcheck shell=bash
# Sourced by the scripts that run Wine in a prefix and on a display of their own.

# own_wine_prefix NAME: WINEPREFIX (exported) set to a new empty folder named after NAME;
# when the script exits, that prefix's wineserver and the Xvfb of start_xvfb are ended and
# their files removed.
own_wine_prefix() {
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    export WINEPREFIX
    xvfb_pid=""
    trap end_wine_session EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
}

end_wine_session() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" >/dev/null 2>&1 || true; fi
    rm -rf "$WINEPREFIX" "$WINEPREFIX.display" "$WINEPREFIX.xvfb.log"
}

# start_xvfb: an Xvfb on a free display for the prefix of own_wine_prefix, DISPLAY
# exported once it answers. Exits 1 with a message when Xvfb does not come up, rather than
# letting the command fail later for a reason that is hard to see.
start_xvfb() {
    local stem=$WINEPREFIX state me=${0##*/} ask=""
    command -v Xvfb >/dev/null || { echo "$me: Xvfb is not installed (Debian package xvfb; scripts/setup.sh installs it)" >&2; exit 1; }
    # Xvfb picks a free display number and writes it to the descriptor we give it once it
    # accepts connections.
    Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$stem.display" 2>"$stem.xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$stem.display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$stem.display" ]; then
        state="exited"
        kill -0 "$xvfb_pid" 2>/dev/null && state="did not report a display within 10 s"
        echo "$me: Xvfb $state; its output:" >&2
        sed 's/^/  /' "$stem.xvfb.log" >&2 || true
        exit 1
    fi
    DISPLAY=":$(tr -d '[:space:]' <"$stem.display")"
    export DISPLAY
    # The display number alone is not proof: ask the server itself.
    if command -v xdpyinfo >/dev/null; then
        ask=xdpyinfo
    elif command -v xdotool >/dev/null; then
        ask="xdotool getdisplaygeometry"
    fi
    if [ -n "$ask" ] && ! $ask >/dev/null 2>&1; then
        echo "$me: Xvfb reported $DISPLAY but it does not answer" >&2
        exit 1
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "$me: Xvfb exited right after it started" >&2; exit 1; }
}
