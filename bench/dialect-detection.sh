#!/usr/bin/env bash
# How well `--dialect auto` tells the dialects apart: every code file of
# ../shared/dialects (its folder names the dialect) and of ../shared/corpus (each
# source's dialect from its SOURCES.md) is given to `glossmill-cli dialect`, and the
# answers are counted against the truth in a confusion table (Markdown).
#
#   bench/dialect-detection.sh [--misses]
#
# --misses   also list every file read as another dialect, with the reason given
#
# Environment: GLOSSMILL_CLI, the glossmill-cli binary (default: the native build's).
set -euo pipefail
export LC_ALL=C
repo=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
cli=${GLOSSMILL_CLI:-$repo/build/native/glossmill-cli/glossmill-cli}
dialects=$repo/../shared/dialects
corpus=$repo/../shared/corpus
misses=0
[ "${1:-}" = --misses ] && misses=1
[ -x "$cli" ] || { echo "dialect-detection.sh: no $cli; build the native preset first" >&2; exit 1; }

# truth<TAB>path, one line per code file.
list=$(mktemp)
trap 'rm -f "$list" "$list.out"' EXIT
awk -F'\t' -v root="$dialects" 'NR > 1 { print $1 "\t" root "/" $2 }' "$dialects/MANIFEST.tsv" >"$list"
awk -F'\t' -v root="$corpus" 'NR > 1 {
    d = $1 == "qb64pe" ? "qb" : $1 == "photodemon" ? "vb" : $1 == "bcg" ? "gwbasic" : "fb"
    print d "\t" root "/" $1 "/" $2 }' "$corpus/MANIFEST.tsv" >>"$list"

# One run per file keeps names with ": " apart from the answer.
while IFS=$'\t' read -r truth path; do
    answer=$("$cli" dialect "$path" | sed 's/.*: \([a-z]*\) (\(.*\))$/\1\t\2/')
    printf '%s\t%s\t%s\n' "$truth" "$answer" "$path"
done <"$list" >"$list.out"

names="vb qb fb powerbasic purebasic gwbasic smallbasic bbcbasic"
echo "| file's dialect \\ read as | $(echo $names | sed 's/ / | /g') | files | right |"
echo "|---|$(for n in $names; do printf -- '---:|'; done)---:|---:|"
for t in $names; do
    awk -F'\t' -v t="$t" -v names="$names" '
        $1 == t { n++; c[$2]++ }
        END {
            split(names, all, " "); row = "| " t
            for (i = 1; i <= length(all); i++) row = row " | " (c[all[i]] ? c[all[i]] : "")
            printf "%s | %d | %.1f %% |\n", row, n, n ? 100 * c[t] / n : 0
        }' "$list.out"
done
awk -F'\t' '{ n++; if ($1 == $2) r++ } END { printf "\nAll: %d of %d files (%.1f %%) read as their own dialect.\n", r, n, 100 * r / n }' "$list.out"
if [ "$misses" = 1 ]; then
    echo
    awk -F'\t' '$1 != $2 { printf "- %s read as %s (%s): %s\n", $1, $2, $3, $4 }' "$list.out"
fi
