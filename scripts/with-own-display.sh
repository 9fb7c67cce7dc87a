#!/usr/bin/env bash
# with-own-display.sh COMMAND...
# Runs COMMAND, a test that shows windows, on an Xvfb of its own and in a Wine prefix of its
# own, so that tests which take the focus, the clipboard or the screen run side by side.
# Run within scripts/with-wine.sh: the prefix is that run's registry copied (a few MB, its
# wineserver would otherwise be shared and with it the focus and the clipboard), drive C
# shared with it (700 MB, only read by Wine).
set -euo pipefail

: "${WINEPREFIX:?needs a prepared Wine prefix: run under scripts/with-wine.sh}"
base=$WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/glossmill-display.XXXXXX")
export WINEPREFIX
xvfb_pid=""

cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" >/dev/null 2>&1 || true; fi
    rm -rf "$WINEPREFIX" "$WINEPREFIX.display" "$WINEPREFIX.xvfb.log"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

for entry in "$base"/* "$base"/.update-timestamp; do
    [ "${entry##*/}" = drive_c ] || cp -a "$entry" "$WINEPREFIX/"
done
ln -s "$base/drive_c" "$WINEPREFIX/drive_c"

# shellcheck source=scripts/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb "$WINEPREFIX"

"$@"
