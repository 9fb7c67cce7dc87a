#!/usr/bin/env bash
# run.sh: sets up the machine, builds glossmill.exe (mingw preset) and starts it under
# Wine on the current display. Without a display it runs the program on a virtual one,
# saves a screenshot of its window as glossmill-screenshot.png in the current folder,
# and closes it. GLOSSMILL_BUILD_DIR overrides the build folder (default build/mingw).
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${GLOSSMILL_BUILD_DIR:-build/mingw}
cmake --preset mingw -B "$build" >/dev/null
cmake --build "$build" --target glossmill glossmill_probe
exe="$build/window/glossmill.exe"

if [ -n "${DISPLAY:-}" ]; then
    echo "run: starting $exe under Wine on display $DISPLAY"
    WINEDEBUG=-all exec wine "$exe"
fi

shot="$here/glossmill-screenshot.png"
echo "run: no display; running Glossmill on a virtual one"
scripts/screenshot.sh --no-build "$shot"
echo "run: screenshot of the window saved to $shot"
