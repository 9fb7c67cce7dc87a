# shellcheck shell=bash
# Sourced by the scripts that run Wine on a virtual display of their own.

# start_xvfb STEM: an Xvfb on a free display, DISPLAY exported once it answers, its pid in
# xvfb_pid; STEM.display and STEM.xvfb.log are its files, for the caller to remove with
# the server. Exits 1 with a message when Xvfb does not come up, rather than letting the
# command fail later for a reason that is hard to see.
start_xvfb() {
    local stem=$1 state me=${0##*/}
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
    local ask=""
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
