#!/usr/bin/env bash
# Extract, Sort and Unique in the real main window under Wine, against the edit control's
# own cost for the same texts, on real BASIC code of several sizes.
#
#   bench/window.sh [--sizes "0.25 0.5 1 2"] [--no-build]
#
# --sizes LIST  code sizes in MiB (default 0.25 0.5 1 2)
# --no-build    use the benchmark program as it was built last
#
# Environment:
#   GLOSSMILL_BUILD_DIR  the Windows (mingw) build folder (default build/mingw)
#   GLOSSMILL_BENCH_DIR  work folder for the code files (default build/bench-window)
#
# "command" is the time from sending the command until the word box holds and shows the
# result; "set result" is SetWindowTextW of that same result into the word box from the
# same starting text, the part no implementation can avoid. Times are the first and the
# second run, in milliseconds.
set -euo pipefail
export LC_ALL=C

usage() {
    sed -n '5,8p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

sizes="0.25 0.5 1 2"
build_it=1
while [ $# -gt 0 ]; do
    case $1 in
        --sizes) [ $# -ge 2 ] || usage; sizes=$2; shift 2 ;;
        --no-build) build_it=0; shift ;;
        -h | --help) usage ;;
        *) echo "window.sh: unknown argument: $1" >&2; usage ;;
    esac
done

repo=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
build=${GLOSSMILL_BUILD_DIR:-build/mingw}
work=${GLOSSMILL_BENCH_DIR:-build/bench-window}
mkdir -p "$work"
work=$(realpath "$work")

if [ "$build_it" -eq 1 ]; then
    bash scripts/setup.sh
    [ -f "$build/CMakeCache.txt" ] || cmake --preset mingw -B "$build" >/dev/null
    cmake --build "$build" --target glossmill_window_bench >/dev/null
fi
bench=$(realpath "$build/bench/glossmill_window_bench.exe")

files=()
for size in $sizes; do
    file=$work/code-$size.bas
    [ -s "$file" ] || sh "$repo/../shared/corpus/make-big.sh" "$size" "$file"
    files+=("Z:$file")
done

echo "window.sh: $(wine --version 2>/dev/null), ${#files[@]} code files; a few minutes" >&2
GLOSSMILL_XVFB=1 scripts/with-wine.sh wine "$bench" "${files[@]}" | tr -d '\r' >"$work/raw.tsv"

# One row per size and command: the code box's own time, then each command against the
# bare setting of its result.
awk -F'\t' '
function ms(t) { return sprintf("%.0f", t) }
function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
$2 == "code box: set the code" { load[$1] = ms($3) " / " ms($4); order[++n] = $1; next }
{ split($2, part, ": "); key = $1 SUBSEP part[1]; value[key, part[2]] = $3 SUBSEP $4 }
END {
    print "| Code (MiB) | Set the code (ms) | Command | Result (chars) | Command (ms) | Set its result (ms) | Ratio |"
    print "|---|---|---|---|---|---|---|"
    split("Extract Sort Unique", commands, " ")
    for (i = 1; i <= n; ++i) {
        size = order[i]
        for (c = 1; c <= 3; ++c) {
            key = size SUBSEP commands[c]
            split(value[key, "command"], run, SUBSEP)
            split(value[key, "set its result"], bare, SUBSEP)
            split(value[key, "result chars"], chars, SUBSEP)
            printf "| %s | %s | %s | %d | %s / %s | %s / %s | %s / %s |\n",
                c == 1 ? sprintf("%.2f", size / 1048576) : "", c == 1 ? load[size] : "",
                commands[c], chars[1], ms(run[1]), ms(run[2]), ms(bare[1]), ms(bare[2]),
                ratio(run[1], bare[1]), ratio(run[2], bare[2])
        }
    }
}' "$work/raw.tsv" | tee "$work/results.md"
echo "window.sh: first / second run; table in $work/results.md" >&2
