#!/usr/bin/env bash
# with-wine.sh COMMAND...
# Runs COMMAND with a virtual display and a fresh Wine prefix of its own, both started
# once here (each Wine start costs seconds), and ends both afterwards.
# With a display already set (and GLOSSMILL_XVFB unset), that display is used.
# Exits 1 with a message when Xvfb does not come up, rather than letting COMMAND fail
# later for a reason that is hard to see.
set -euo pipefail

export WINEDEBUG=-all
# shellcheck source=scripts/wine-session.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh"
own_wine_prefix glossmill-wine
if [ -z "${DISPLAY:-}" ] || [ -n "${GLOSSMILL_XVFB:-}" ]; then
    start_xvfb
fi

wineboot -i >/dev/null 2>&1
# Without a window manager Wine draws no frame; let it draw its own so screenshots show one.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || true
# Wine draws the caption buttons with the glyphs of the Marlett font, and without it they
# read "0 1 r". Debian's fonts-wine ships it, but Debian's Wine 8 does not look in that
# package's folder; the prefix's own Fonts folder it always scans.
marlett=$(dpkg-query -L fonts-wine 2>/dev/null | grep '/marlett\.ttf$' | head -1 || true)
if [ -n "$marlett" ] && [ -f "$marlett" ]; then
    cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
else
    echo "with-wine: no marlett.ttf (Debian package fonts-wine): caption buttons show as letters" >&2
fi
wineserver -w

"$@"
