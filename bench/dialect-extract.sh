#!/usr/bin/env bash
# glossmill-cli extract end to end with each dialect's lexer beside the window's rules,
# on the benchmark file of the corpus: the file named (mapped), on one thread and on all
# cores, best of N; then peak memory with the file fed through a pipe, read in blocks.
#
#   bench/dialect-extract.sh [--size MB] [--rounds N] [--dialects "vb qb ..."]
#
# --size MB      size of the benchmark file in MiB (default 100)
# --rounds N     timed runs of each, the best kept (default 5)
# --dialects L   the lexers to measure (default all eight)
#
# Environment: GLOSSMILL_CLI, the tool (default the native build's);
# GLOSSMILL_BENCH_DIR, the work folder (default build/bench), where the benchmark file
# and results-dialect-extract.md are left.
set -euo pipefail
export LC_ALL=C
repo=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
cli=${GLOSSMILL_CLI:-$repo/build/native/glossmill-cli/glossmill-cli}
work=${GLOSSMILL_BENCH_DIR:-$repo/build/bench}
corpus=$repo/../shared/corpus
size=100 rounds=5 dialects="vb qb fb powerbasic purebasic gwbasic smallbasic bbcbasic"
while [ $# -gt 0 ]; do
    case $1 in
        --size) size=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --dialects) dialects=$2; shift 2 ;;
        *) sed -n '6,10p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
[ -x "$cli" ] || { echo "dialect-extract.sh: build the native preset first" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "dialect-extract.sh: needs GNU time (Debian: time)" >&2; exit 1; }
mkdir -p "$work"
big=$work/big-$size.bas
[ -f "$big" ] || "$corpus/make-big.sh" "$size" "$big" >/dev/null
cores=$(nproc)

# The best wall time of `rounds` runs, in seconds, by the shell's microsecond clock.
best() {
    local fastest="" start t
    for _ in $(seq "$rounds"); do
        start=$EPOCHREALTIME
        "$@" >/dev/null
        t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')
        if [ -z "$fastest" ] || awk -v a="$t" -v b="$fastest" 'BEGIN { exit !(a < b) }'; then fastest=$t; fi
    done
    echo "$fastest"
}

{
echo "extract on ${size} MiB (best of $rounds; ratio to the window's rules):"
echo
echo "| lexer | 1 thread | ratio | $cores threads | ratio | peak from a pipe |"
echo "|---|---:|---:|---:|---:|---:|"
window1=$(best "$cli" extract --threads 1 "$big")
windowN=$(best "$cli" extract --threads "$cores" "$big")
for d in window $dialects; do
    if [ "$d" = window ]; then one=$window1 all=$windowN; else
        one=$(best "$cli" extract --dialect "$d" --threads 1 "$big")
        all=$(best "$cli" extract --dialect "$d" --threads "$cores" "$big")
    fi
    peak=$( { cat "$big" | /usr/bin/time -f '%M' "$cli" extract --dialect "$d" >/dev/null; } 2>&1 | tail -1)
    awk -v d="$d" -v o="$one" -v a="$all" -v w1="$window1" -v wn="$windowN" -v p="$peak" \
        'BEGIN { printf "| %s | %.3f s | %.2f | %.3f s | %.2f | %.0f MB |\n", d, o, o / w1, a, a / wn, p / 1024 }'
done
} | tee "$work/results-dialect-extract.md"
