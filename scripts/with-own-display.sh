#!/usr/bin/env bash
# with-own-display.sh COMMAND...
# Runs COMMAND, a test that shows windows, on an Xvfb of its own and in a Wine prefix of its
# own, so that tests which take the focus, the clipboard or the screen run side by side.
# Run within scripts/with-wine.sh. The prefix is that run's registry copied, a few MB and
# a wineserver of its own (a shared one would share the focus and the clipboard too), and
# its drive C (700 MB), shared as the run's other tests share it.
set -euo pipefail

: "${WINEPREFIX:?needs a prepared Wine prefix: run under scripts/with-wine.sh}"
base=$WINEPREFIX
# shellcheck source=scripts/wine-session.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh"
own_wine_prefix glossmill-display
for entry in "$base"/* "$base"/.update-timestamp; do
    [ "${entry##*/}" = drive_c ] || cp -a "$entry" "$WINEPREFIX/"
done
ln -s "$base/drive_c" "$WINEPREFIX/drive_c"
start_xvfb

"$@"
