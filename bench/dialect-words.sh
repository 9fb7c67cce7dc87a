#!/usr/bin/env bash
# The dialects' lexers measured: for each folder of ../shared/dialects, the words the
# window's rules and the folder's own lexer list, with a fixed sample of each lexer's
# words and their lines to read (what share are names); then the words per second of
# every lexer beside the window rules on the benchmark file of the corpus.
#
#   bench/dialect-words.sh [--size MB] [--rounds N] [--sample N]
#
# --size MB    size of the benchmark file in MiB (default 100)
# --rounds N   timed runs of each lexer, the best kept (default 5)
# --sample N   words sampled from each folder (default 50)
#
# Environment: GLOSSMILL_BUILD_DIR, the native build (default build/native);
# GLOSSMILL_BENCH_DIR, the work folder (default build/bench), where the samples
# (sample-DIALECT-LEXER.txt) and results-dialects.md are left.
set -euo pipefail
export LC_ALL=C
repo=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
build=${GLOSSMILL_BUILD_DIR:-$repo/build/native}
work=${GLOSSMILL_BENCH_DIR:-$repo/build/bench}
dialects=$repo/../shared/dialects
corpus=$repo/../shared/corpus
size=100 rounds=5 sample=50
while [ $# -gt 0 ]; do
    case $1 in
        --size) size=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --sample) sample=$2; shift 2 ;;
        *) sed -n '7,11p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
cli=$build/glossmill-cli/glossmill-cli
bench=$build/bench/glossmill_dialect_bench
[ -x "$cli" ] && [ -x "$bench" ] || { echo "dialect-words.sh: build the native preset first" >&2; exit 1; }
mkdir -p "$work"
results=$work/results-dialects.md

{
echo "| folder | files | lines | words, window rules | words, its lexer | words, auto |"
echo "|---|---:|---:|---:|---:|---:|"
for d in vb qb fb powerbasic purebasic gwbasic smallbasic bbcbasic; do
    mapfile -t files < <(awk -F'\t' -v d="$d" -v root="$dialects" '$1 == d { print root "/" $2 }' "$dialects/MANIFEST.tsv")
    lines=$(awk -F'\t' -v d="$d" '$1 == d { n += $4 } END { print n }' "$dialects/MANIFEST.tsv")
    window=$("$cli" extract --where --dialect window "${files[@]}" | tee "$work/where-$d-window.txt" | wc -l)
    own=$("$cli" extract --where --dialect "$d" "${files[@]}" | tee "$work/where-$d-$d.txt" | wc -l)
    auto=$("$cli" extract --dialect auto "${files[@]}" | wc -l)
    echo "| $d | ${#files[@]} | $lines | $window | $own | $auto |"
    # Every k-th word, with its line, for reading.
    for lexer in window "$d"; do
        awk -v n="$sample" -v total="$(wc -l <"$work/where-$d-$lexer.txt")" '
            BEGIN { step = int(total / n); if (step < 1) step = 1 }
            NR % step == 0 && taken < n { print; taken++ }' "$work/where-$d-$lexer.txt" |
        while IFS= read -r place; do
            file=${place%%:*}; rest=${place#*:}; line=${rest%%:*}; rest=${rest#*:}; word=${rest#*:}
            printf '%s\t%s\n' "$word" "$(sed -n "${line}p" "$file" | tr -d '\r' | cut -c1-120)"
        done >"$work/sample-$d-$lexer.txt"
    done
done
echo
big=$work/big-$size.bas
[ -f "$big" ] || "$corpus/make-big.sh" "$size" "$big" >/dev/null
echo "Words per second on ${size} MiB of the corpus (best of $rounds), all $(nproc) cores:"
echo
"$bench" "$big" "$rounds"
echo
echo "The same on one thread:"
echo
"$bench" "$big" "$rounds" 1
} | tee "$results"
