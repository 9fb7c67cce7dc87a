#!/usr/bin/env bash
# Glossmill's command-line tool against the tools users would pick instead:
# ripgrep for extraction, GNU sort for sort and unique, on one large CRLF file
# of real BASIC code and on the word list extracted from it.
#
#   bench/run.sh [--size MB] [--rounds N] [--no-pin] [--killer N]
#
# --size MB    size of the code file in MiB (default 100; decimals allowed)
# --rounds N   timed runs of each command (default 5, at least 3)
# --no-pin     skip the second pass pinned to two cores
# --killer N   entries of the killer lists (default 1000000; 0 skips them)
#
# Environment:
#   GLOSSMILL_CLI        use this glossmill-cli binary instead of building one
#   GLOSSMILL_BUILD_DIR  build folder for the native Release build
#                        (default: the native preset's own, build/native)
#   GLOSSMILL_BENCH_DIR  work folder (default build/bench): cached inputs,
#                        outputs, GNU sort's temporary files, results.md
#
# The two sides of a pair run alternately (A B A B ...). Each run is timed by
# the shell's microsecond clock; its peak resident memory comes from GNU time.
set -euo pipefail
export LC_ALL=C

usage() {
    sed -n '5,11p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

size=100
rounds=5
pin_pass=1
killer=1000000
while [ $# -gt 0 ]; do
    case $1 in
        --size) [ $# -ge 2 ] || usage; size=$2; shift 2 ;;
        --rounds) [ $# -ge 2 ] || usage; rounds=$2; shift 2 ;;
        --no-pin) pin_pass=0; shift ;;
        --killer) [ $# -ge 2 ] || usage; killer=$2; shift 2 ;;
        -h | --help) usage ;;
        *) echo "run.sh: unknown argument: $1" >&2; usage ;;
    esac
done
case $size in '' | *[!0-9.]* | *.*.*) usage ;; esac
case $size in *[1-9]*) ;; *) usage ;; esac
case $rounds in '' | *[!0-9]*) usage ;; esac
case $killer in '' | *[!0-9]*) usage ;; esac
if [ "$rounds" -lt 3 ]; then
    echo "run.sh: --rounds must be at least 3" >&2
    exit 2
fi

repo=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
corpus=$repo/../shared/corpus
work=${GLOSSMILL_BENCH_DIR:-$repo/build/bench}
mkdir -p "$work/out" "$work/sort-tmp"
work=$(CDPATH='' cd -- "$work" && pwd)

die() { echo "run.sh: $*" >&2; exit 1; }

# --- tools ----------------------------------------------------------------

bash "$repo/scripts/setup.sh"
for tool in rg sort taskset nproc; do
    command -v "$tool" >/dev/null || die "$tool is missing (see scripts/setup.sh)"
done
[ -x /usr/bin/time ] || die "/usr/bin/time (GNU time) is missing (see scripts/setup.sh)"
[ -f "$corpus/make-big.sh" ] || die "no corpus at $corpus"

if [ -n "${GLOSSMILL_CLI:-}" ]; then
    cli=$GLOSSMILL_CLI
    [ -x "$cli" ] || die "GLOSSMILL_CLI is not an executable: $cli"
    cli_origin="given binary"
else
    build_dir=${GLOSSMILL_BUILD_DIR:-$repo/build/native}
    log=$work/build.log
    echo "building glossmill-cli (Release) in $build_dir ..."
    if ! (cd "$repo" &&
        cmake --preset native -B "$build_dir" -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$build_dir" --target glossmill-cli) >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        die "build failed (full log: $log)"
    fi
    cli=$build_dir/glossmill-cli/glossmill-cli
    cli_origin="built from $(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo '?')"
    if [ -n "$(git -C "$repo" status --porcelain -- engine cli 2>/dev/null)" ]; then
        cli_origin="$cli_origin with uncommitted changes in engine/ or cli/"
    fi
fi

# ripgrep's class of word characters, byte by byte (no Unicode, so \xHH is a byte).
rg_class='[A-Za-z0-9#$%&?_\xC0-\xD6\xD8-\xF6\xF8-\xFF]+'
rg_cmd=(rg -o -a --no-unicode --no-line-number --no-filename "$rg_class")

# Every byte but LF on a line of its own: ripgrep must match exactly the word
# bytes, one byte each (a UTF-8 reading would join or drop bytes).
check_rg_class() {
    local dir=$work/rg-class want got i
    mkdir -p "$dir"
    for i in $(seq 0 255); do
        [ "$i" -eq 10 ] && continue
        # shellcheck disable=SC2059 # the byte is the format: \xHH
        printf "\\x$(printf %02x "$i")\n"
    done >"$dir/bytes"
    want=""
    for i in $(seq 0 255); do
        if { [ "$i" -ge 65 ] && [ "$i" -le 90 ]; } || { [ "$i" -ge 97 ] && [ "$i" -le 122 ]; } ||
            { [ "$i" -ge 48 ] && [ "$i" -le 57 ]; } || { [ "$i" -ge 35 ] && [ "$i" -le 38 ]; } ||
            [ "$i" -eq 63 ] || [ "$i" -eq 95 ] ||
            { [ "$i" -ge 192 ] && [ "$i" -le 214 ]; } || { [ "$i" -ge 216 ] && [ "$i" -le 246 ]; } ||
            [ "$i" -ge 248 ]; then
            want="$want $i 10"
        fi
    done
    got=$("${rg_cmd[@]}" "$dir/bytes" | od -An -v -tu1 | tr -s ' \n' '  ')
    [ "${got% }" = "${want}" ] || die "ripgrep's class does not match the word bytes one by one"
    # A UTF-8 e-acute (C3 A9) is one word byte and one separator here.
    got=$(printf 'caf\xc3\xa9 \xc3\x89t\xc3\xa9\r\n' | "${rg_cmd[@]}" | od -An -v -tx1 | tr -s ' \n' '  ')
    [ "$got" = " 63 61 66 c3 0a c3 0a 74 c3 0a " ] || die "ripgrep reads the class as UTF-8: $got"
}
check_rg_class

taskset -c 0,1 true 2>/dev/null || die "cannot pin to cores 0 and 1 here"

# --- inputs ---------------------------------------------------------------

big=$work/code-${size}MiB.txt
words=$work/words-${size}MiB.txt
if [ ! -s "$big" ]; then
    echo "making $big ..."
    sh "$corpus/make-big.sh" "$size" "$big.part"
    mv -f "$big.part" "$big"
fi
# The word list is the tool's own output by the window's rules (the figures before extract
# read by auto compare with these): made again when the binary changes.
cli_sum=$(sha256sum <"$cli" | cut -d ' ' -f 1)
if [ ! -s "$words" ] || [ "$big" -nt "$words" ] ||
    [ "$(cat "$words.made-by" 2>/dev/null)" != "$cli_sum" ]; then
    echo "extracting $words ..."
    "$cli" extract --dialect window "$big" >"$words.part"
    mv -f "$words.part" "$words"
    echo "$cli_sum" >"$words.made-by"
fi

fsize() { stat -c %s "$1"; }
lines_lf() { # lines of an LF text, a last line without LF included
    local n
    n=$(wc -l <"$1")
    if [ -s "$1" ] && [ "$(tail -c 1 "$1" | od -An -tu1 | tr -d ' ')" != 10 ]; then n=$((n + 1)); fi
    echo "$n"
}
lines_crlf() { # entries of a CR LF joined text: pairs + 1, none when empty
    local n
    if [ ! -s "$1" ]; then echo 0; return; fi
    n=$(grep -c $'\r$' "$1" || true)
    echo "$((n + 1))"
}

big_bytes=$(fsize "$big")
words_bytes=$(fsize "$words")
word_count=$(lines_lf "$words")
mib() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }

# --- the pairs ------------------------------------------------------------

keys=(extract sort "sort --case" unique "unique --case")

# Sets cmd=(...) to the command of side $2 (glossmill | other) of pair $1.
command_of() {
    local tmpd=$work/sort-tmp
    case "$1|$2" in
        "extract|glossmill") cmd=("$cli" extract --raw "$big") ;;
        "extract|other") cmd=("${rg_cmd[@]}" "$big") ;;
        "sort|glossmill") cmd=("$cli" sort "$words") ;;
        "sort|other") cmd=(env LC_ALL=C sort -f -T "$tmpd" "$words") ;;
        "sort --case|glossmill") cmd=("$cli" sort --case "$words") ;;
        "sort --case|other") cmd=(env LC_ALL=C sort -T "$tmpd" "$words") ;;
        "unique|glossmill") cmd=("$cli" unique "$words") ;;
        "unique|other") cmd=(env LC_ALL=C sort -f -u -T "$tmpd" "$words") ;;
        "unique --case|glossmill") cmd=("$cli" unique --case "$words") ;;
        "unique --case|other") cmd=(env LC_ALL=C sort -u -T "$tmpd" "$words") ;;
    esac
}
other_label() {
    case $1 in
        extract) echo "rg -o -a --no-unicode '<class>'" ;;
        sort) echo "LC_ALL=C sort -f" ;;
        "sort --case") echo "LC_ALL=C sort" ;;
        unique) echo "LC_ALL=C sort -f -u" ;;
        "unique --case") echo "LC_ALL=C sort -u" ;;
    esac
}
out_of() { echo "$work/out/${1// /}.$2"; }

declare -A times rsses
pin=()

# One timed run: the old output is removed and the disk synced beforehand,
# outside the timed span, so neither side pays for the other's writes.
run_once() {
    local mode=$1 key=$2 side=$3 out rssf t0 t1 us kib
    command_of "$key" "$side"
    out=$(out_of "$key" "$side")
    rssf=$work/out/rss
    rm -f "$out"
    sync -f "$work/out"
    t0=$EPOCHREALTIME
    if ! "${pin[@]}" /usr/bin/time -f %M -o "$rssf" "${cmd[@]}" >"$out"; then
        die "failed: ${cmd[*]}"
    fi
    t1=$EPOCHREALTIME
    us=$((${t1/./} - ${t0/./}))
    kib=$(tail -n 1 "$rssf")
    times[$mode|$key|$side]+=" $us"
    rsses[$mode|$key|$side]+=" $kib"
    printf '    %-9s %8.3f s %9.1f MiB\n' "$side" "$(awk -v u="$us" 'BEGIN { print u / 1e6 }')" \
        "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
maximum() { tr ' ' '\n' | grep . | sort -n | tail -n 1; }

run_pass() {
    local mode=$1 key
    for key in "${keys[@]}"; do
        echo "  $key  vs  $(other_label "$key")"
        for _ in $(seq 1 "$rounds"); do
            run_once "$mode" "$key" glossmill
            run_once "$mode" "$key" other
        done
    done
}

# --- header ---------------------------------------------------------------

cores=$(nproc)
cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo
echo "# Glossmill benchmark"
echo
echo "date:        $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine:     ${cpu:-unknown CPU}, $cores cores (nproc), $(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) RAM"
echo "glossmill:   $cli ($cli_origin)"
echo "ripgrep:     $(rg --version | head -n 1)"
echo "GNU sort:    $(sort --version | head -n 1), default parallelism, -T $work/sort-tmp"
echo "code file:   $big: $big_bytes bytes ($(mib "$big_bytes") MiB), CR LF lines"
echo "word list:   $words: $words_bytes bytes ($(mib "$words_bytes") MiB), $word_count words, LF lines"
echo "rounds:      $rounds per command, the two sides of a pair alternating"
echo "timing:      wall clock of the shell (microseconds) around each run; peak RSS from GNU time %M"
echo "output:      every command writes to a file in $work/out (same disk as the inputs);"
echo "             the old file is removed and the disk synced before each run, outside the timed span"
echo "rg class:    $rg_class, --no-unicode; checked byte by byte on a 255-line sample"

# --- runs -----------------------------------------------------------------

echo
echo "## All cores ($cores)"
pin=()
run_pass all
if [ "$pin_pass" -eq 1 ]; then
    echo
    echo "## Pinned to two cores (taskset -c 0,1; nproc there: $(taskset -c 0,1 nproc))"
    # shellcheck disable=SC2054 # 0,1 is one argument, the core list
    pin=(taskset -c 0,1)
    run_pass two
fi

# --- figures --------------------------------------------------------------

modes=(all)
[ "$pin_pass" -eq 1 ] && modes+=(two)
mode_label() { if [ "$1" = all ]; then echo "all $cores cores"; else echo "2 cores"; fi; }

echo
echo "## Results (medians of $rounds runs; ratio = other's median time / glossmill's, above 1 means glossmill is faster)"
s() { awk -v u="$1" 'BEGIN { printf "%.3f", u / 1e6 }'; }
k() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
table_rows=()
for mode in "${modes[@]}"; do
    echo
    echo "### $(mode_label "$mode")"
    for key in "${keys[@]}"; do
        g_t=$(median <<<"${times[$mode|$key|glossmill]}")
        o_t=$(median <<<"${times[$mode|$key|other]}")
        g_m=$(median <<<"${rsses[$mode|$key|glossmill]}")
        o_m=$(median <<<"${rsses[$mode|$key|other]}")
        g_peak=$(maximum <<<"${rsses[$mode|$key|glossmill]}")
        out_bytes=$(fsize "$(out_of "$key" glossmill)")
        if [ "$key" = extract ]; then
            in_bytes=$big_bytes
            budget=$((in_bytes + out_bytes + 64 * 1048576))
            budget_text="input $in_bytes + output $out_bytes + 64 MiB"
            target=20
        else
            in_bytes=$words_bytes
            budget=$((in_bytes + out_bytes + 16 * word_count + 64 * 1048576))
            budget_text="input $in_bytes + output $out_bytes + 16 x $word_count entries + 64 MiB"
            target=3
        fi
        ratio=$(awk -v o="$o_t" -v g="$g_t" 'BEGIN { printf "%.2f", (g > 0) ? o / g : 0 }')
        speed_ok=$(awk -v r="$ratio" -v t="$target" 'BEGIN { print (r >= t) ? "yes" : "no" }')
        mem_ok=no
        [ $((g_peak * 1024)) -le "$budget" ] && mem_ok=yes
        ok=yes
        if [ "$speed_ok" = no ] && [ "$mem_ok" = no ]; then ok="no (speed, memory)"
        elif [ "$speed_ok" = no ]; then ok="no (speed)"
        elif [ "$mem_ok" = no ]; then ok="no (memory)"; fi
        echo "- glossmill-cli $key: $(s "$g_t") s, peak RSS $(k "$g_m") MiB (highest $(k "$g_peak"))"
        echo "  $(other_label "$key"): $(s "$o_t") s, peak RSS $(k "$o_m") MiB"
        echo "  ratio $ratio (target at least $target: $speed_ok)"
        echo "  memory budget $(mib "$budget") MiB = $budget_text; highest peak within it: $mem_ok"
        table_rows+=("| $key ($(mode_label "$mode")) | $(s "$g_t") | $(s "$o_t") | $ratio | $(k "$g_peak") | $(mib "$budget") | $ok |")
    done
done

# --- agreement ------------------------------------------------------------

echo
echo "## Outputs (all-cores runs)"
same() { if cmp -s "$1" "$2"; then echo "identical"; else echo "DIFFERENT ($(cmp "$1" "$2" 2>&1 | head -n 1))"; fi; }
# ASCII only, like the sort key.
# shellcheck disable=SC2018,SC2019
folded() { tr 'a-z' 'A-Z' <"$1"; }
ge=$(out_of extract glossmill) oe=$(out_of extract other)
echo "- extract --raw: glossmill $(lines_crlf "$ge") words ($(fsize "$ge") bytes, CR LF); ripgrep $(lines_lf "$oe") matches ($(fsize "$oe") bytes, LF; it also lists strings, comments and REM)"
echo "- sort --case vs LC_ALL=C sort (must be byte-identical): $(same "$(out_of "sort --case" glossmill)" "$(out_of "sort --case" other)")"
echo "- unique --case vs LC_ALL=C sort -u (must be byte-identical): $(same "$(out_of "unique --case" glossmill)" "$(out_of "unique --case" other)")"
gs=$(out_of sort glossmill) os=$(out_of sort other)
if cmp -s <(folded "$gs") <(folded "$os"); then fold_cmp=identical; else fold_cmp=DIFFERENT; fi
echo "- sort vs LC_ALL=C sort -f: $(lines_lf "$gs") and $(lines_lf "$os") lines; with a-z folded to A-Z (must agree): $fold_cmp"
echo "- unique vs LC_ALL=C sort -f -u: $(lines_lf "$(out_of unique glossmill)") and $(lines_lf "$(out_of unique other)") lines (may differ: glossmill keeps neighbours apart that differ only in accented case folding, and either may keep another case variant)"

# --- table ----------------------------------------------------------------

{
    echo "Command: \`bench/run.sh --size $size --rounds $rounds\` on ${cpu:-unknown CPU}, $cores cores; $(date -u '+%Y-%m-%d')."
    echo "Input: $(mib "$big_bytes") MiB CR LF code; word list $(mib "$words_bytes") MiB, $word_count words."
    echo "Medians of $rounds runs; ratio = other's time / glossmill's; peak = highest RSS of glossmill's runs; ok = speed target (extract 20x, sort/unique 3x) and memory budget met."
    echo
    echo "| command | glossmill median s | other median s | ratio | glossmill peak MiB | budget MiB | ok |"
    echo "|---|---:|---:|---:|---:|---:|---|"
    printf '%s\n' "${table_rows[@]}"
} >"$work/results.md"
echo
cat "$work/results.md"
echo
echo "(table written to $work/results.md)"

# --- hostile lines and streams (extract) -------------------------------------
# Single lines that are nothing but quotes or literals, each scanned whole by one thread
# (linear time, no target against the threads of ordinary code), against ordinary code
# of the same size; and a pipe against the named file. All by the window's rules, whose
# engine cuts the code for threads and streams standard input; then extract's default,
# auto, against them.

hostile_rows=()
time_median() { # median wall time in microseconds of "$@" >/dev/null, $rounds runs
    local t0 t1 all=""
    for _ in $(seq 1 "$rounds"); do
        t0=$EPOCHREALTIME
        "$@" >/dev/null
        t1=$EPOCHREALTIME
        all+=" $((${t1/./} - ${t0/./}))"
    done
    median <<<"$all"
}
quotes8=$work/quotes-8MiB.txt literals100=$work/literals-100MB.txt
[ -s "$quotes8" ] || head -c 8388608 /dev/zero | tr '\0' '"' >"$quotes8"
if [ ! -s "$literals100" ]; then
    # awk rather than yes | head, which pipefail would take for a failure (SIGPIPE)
    awk 'BEGIN { u = "x = \"ab\" + y + \"cd\": "; n = int(100000000 / length(u)); for (i = 0; i < n; i++) printf "%s", u }' >"$literals100"
fi
code8=$work/code-8MiB.txt code100=$work/code-100MB.txt
[ -s "$code8" ] || head -c 8388608 "$big" >"$code8"
[ -s "$code100" ] || head -c 100000000 "$big" >"$code100"
echo
echo "## Hostile lines and streams (extract, median of $rounds)"
for pinning in all two; do
    if [ "$pinning" = two ]; then pin=(taskset -c 0,1); else pin=(); fi
    for pair in "$quotes8 $code8" "$literals100 $code100"; do
        set -- $pair
        h=$(time_median "${pin[@]}" "$cli" extract --dialect window "$1")
        o=$(time_median "${pin[@]}" "$cli" extract --dialect window "$2")
        r=$(awk -v h="$h" -v o="$o" 'BEGIN { printf "%.2f", (o > 0) ? h / o : 0 }')
        hostile_rows+=("| $(basename "$1") vs $(basename "$2") ($pinning) | $(s "$h") | $(s "$o") | $r |")
    done
    p=$(time_median bash -c '"${@:2}" <"$1"' _ "$big" "${pin[@]}" "$cli" extract --dialect window)
    n=$(time_median "${pin[@]}" "$cli" extract --dialect window "$big")
    r=$(awk -v h="$p" -v o="$n" 'BEGIN { printf "%.2f", (o > 0) ? h / o : 0 }')
    pipe_us=$(time_median bash -c 'cat "$1" | "${@:2}"' _ "$big" "${pin[@]}" "$cli" extract --dialect window)
    rp=$(awk -v h="$pipe_us" -v o="$n" 'BEGIN { printf "%.2f", (o > 0) ? h / o : 0 }')
    hostile_rows+=("| redirected stdin vs named file ($pinning) | $(s "$p") | $(s "$n") | $r |")
    hostile_rows+=("| cat FILE \\| extract vs named file ($pinning) | $(s "$pipe_us") | $(s "$n") | $rp |")
    a=$(time_median "${pin[@]}" "$cli" extract "$big")
    r=$(awk -v h="$a" -v o="$n" 'BEGIN { printf "%.2f", (o > 0) ? h / o : 0 }')
    hostile_rows+=("| extract's default, auto, vs --dialect window ($pinning) | $(s "$a") | $(s "$n") | $r |")
done
{
    echo
    echo "| extract on | time s | ordinary s | ratio |"
    echo "|---|---:|---:|---:|"
    printf '%s\n' "${hostile_rows[@]}"
} | tee -a "$work/results.md"

# --- unique --count (counts against the plain list) -------------------------
# The counts must cost little beyond unique itself (target: within 1.3x), on the word
# list and on 8 M mostly distinct lines, where every neighbour has to be compared.

distinct8=$work/distinct-8M.txt
if [ ! -s "$distinct8" ]; then
    # one of 26 stems and a random number below 10^9: about 0.02 % repeats
    awk 'BEGIN { srand(7); n = split("count total index name value item line buffer result offset width height left right top bottom first last next prev size flag state mode key node", s, " ")
                 for (i = 0; i < 8000000; i++) printf "%s%d\n", s[1 + i % n], int(rand() * 1e9) }' >"$distinct8.part"
    mv -f "$distinct8.part" "$distinct8"
fi
count_rows=()
echo
echo "## unique --count vs unique (median of $rounds, alternating)"
for pinning in all two; do
    if [ "$pinning" = two ]; then pin=(taskset -c 0,1); else pin=(); fi
    for list in "$words" "$distinct8"; do
        u_all="" c_all=""
        for _ in $(seq 1 "$rounds"); do
            t0=$EPOCHREALTIME
            "${pin[@]}" "$cli" unique "$list" >"$work/out/count-plain" || die "failed: $cli unique $list"
            t1=$EPOCHREALTIME
            u_all+=" $((${t1/./} - ${t0/./}))"
            t0=$EPOCHREALTIME
            "${pin[@]}" "$cli" unique --count "$list" >"$work/out/count-counted" || die "failed: $cli unique --count $list"
            t1=$EPOCHREALTIME
            c_all+=" $((${t1/./} - ${t0/./}))"
        done
        u_t=$(median <<<"$u_all")
        c_t=$(median <<<"$c_all")
        factor=$(awk -v c="$c_t" -v u="$u_t" 'BEGIN { printf "%.2f", (u > 0) ? c / u : 0 }')
        within=$(awk -v f="$factor" 'BEGIN { print (f <= 1.3) ? "yes" : "no" }')
        # the counted lines with their counts taken off must be unique's lines
        if cmp -s <(sed 's/^ *[0-9]* //' "$work/out/count-counted") "$work/out/count-plain"; then
            agreed=identical
        else
            agreed=DIFFERENT
        fi
        echo "  $(basename "$list") ($pinning): unique $(s "$u_t") s, unique --count $(s "$c_t") s: $factor x (within 1.3x: $within); lines $agreed"
        count_rows+=("| $(basename "$list") ($(mode_label "$pinning")) | $(lines_lf "$list") | $(lines_lf "$work/out/count-plain") | $(s "$u_t") | $(s "$c_t") | $factor | $within | $agreed |")
    done
done
{
    echo
    echo "unique --count against unique; medians of $rounds runs; factor = --count's time / unique's; lines = --count's lines without their counts against unique's."
    echo
    echo "| list | lines | kept | unique median s | unique --count median s | factor | within 1.3x | lines |"
    echo "|---|---:|---:|---:|---:|---:|---|---|"
    printf '%s\n' "${count_rows[@]}"
} | tee -a "$work/results.md"

# --- killer lists (sort, unique) -------------------------------------------
# Lists built against the middle pivot (bench/KillerLists.h): a killer (every range's
# middle entry its least), the same with ties of case, sorted then reversed, an organ
# pipe. The quicksort must stay exact on them without its quadratic time. Target: within
# 3x of GNU sort's time on the same list (a merge sort, which they do not trouble).

if [ "$killer" -gt 0 ]; then
    killer_gen=${GLOSSMILL_KILLER_LIST:-}
    if [ -z "$killer_gen" ]; then
        killer_build=${GLOSSMILL_BUILD_DIR:-$repo/build/native}
        if ! (cd "$repo" &&
            cmake --preset native -B "$killer_build" -DCMAKE_BUILD_TYPE=Release &&
            cmake --build "$killer_build" --target glossmill_killer_list) >"$work/build-killer.log" 2>&1; then
            tail -n 30 "$work/build-killer.log" >&2
            die "build of the killer list generator failed (full log: $work/build-killer.log)"
        fi
        killer_gen=$killer_build/bench/glossmill_killer_list
    fi
    for kind in killer killer-ties sorted-reversed organ-pipe; do
        "$killer_gen" "$kind" "$killer" >"$work/$kind-$killer.txt"
    done

    # list | glossmill-cli command | GNU sort's switches | how the outputs must agree
    killer_rows=(
        "killer|sort|-f|identical"
        "killer|unique|-f -u|identical"
        "killer|sort --case||identical"
        "killer|unique --case|-u|identical"
        "killer-ties|sort|-f|folded"
        "killer-ties|unique|-f -u|folded"
        "sorted-reversed|unique|-f -u|identical"
        "organ-pipe|sort|-f|identical"
    )
    killer_table=()
    echo
    echo "## Killer lists ($killer entries each, all cores, $rounds rounds)"
    for row in "${killer_rows[@]}"; do
        IFS='|' read -r kind op flags agree <<<"$row"
        list=$work/$kind-$killer.txt
        g_out=$work/out/killer-$kind-${op// /}.glossmill
        o_out=$work/out/killer-$kind-${op// /}.other
        g_all="" o_all=""
        echo "  $op $kind  vs  LC_ALL=C sort $flags"
        for _ in $(seq 1 "$rounds"); do
            rm -f "$g_out" "$o_out"
            t0=$EPOCHREALTIME
            # shellcheck disable=SC2086 # op is the command and its switch
            "$cli" $op "$list" >"$g_out" || die "failed: $cli $op $list"
            t1=$EPOCHREALTIME
            g_all+=" $((${t1/./} - ${t0/./}))"
            t0=$EPOCHREALTIME
            # shellcheck disable=SC2086 # flags are separate switches
            env LC_ALL=C sort $flags -T "$work/sort-tmp" "$list" >"$o_out" || die "failed: sort $flags $list"
            t1=$EPOCHREALTIME
            o_all+=" $((${t1/./} - ${t0/./}))"
        done
        g_t=$(median <<<"$g_all")
        o_t=$(median <<<"$o_all")
        factor=$(awk -v o="$o_t" -v g="$g_t" 'BEGIN { printf "%.2f", (o > 0) ? g / o : 0 }')
        within=$(awk -v f="$factor" 'BEGIN { print (f <= 3) ? "yes" : "no" }')
        if [ "$agree" = identical ]; then
            cmp -s "$g_out" "$o_out" && agreed="identical" || agreed="DIFFERENT"
        elif cmp -s <(folded "$g_out") <(folded "$o_out"); then
            agreed="identical with a-z folded"
        else
            agreed="DIFFERENT with a-z folded"
        fi
        echo "    glossmill $(s "$g_t") s, GNU sort $(s "$o_t") s: $factor x (within 3x: $within); outputs $agreed"
        killer_table+=("| $op | $kind | $(s "$g_t") | $(s "$o_t") | $factor | $within | $agreed |")
    done
    {
        echo
        echo "Killer lists, $killer entries each (bench/KillerLists.h), all $cores cores; medians of $rounds runs; factor = glossmill's time / GNU sort's."
        echo
        echo "| command | list | glossmill median s | GNU sort median s | factor | within 3x | outputs |"
        echo "|---|---|---:|---:|---:|---|---|"
        printf '%s\n' "${killer_table[@]}"
    } | tee -a "$work/results.md"
fi

# --- typos -------------------------------------------------------------------
# The typo finder against the counts a user would otherwise start from: extract
# followed by unique --count, one pipeline, on the same file. Target: typos at most
# 2x that pipeline's time, with the window's rules as when the target was set (extract's
# default, auto, costs more). typos exits with 1 when it reports findings.

typos_passes=(all)
[ "$pin_pass" -eq 1 ] && typos_passes+=(two)
typos_rows=()
echo
echo "## typos vs extract | unique --count ($(mib "$big_bytes") MiB, median of $rounds)"
for pinning in "${typos_passes[@]}"; do
    if [ "$pinning" = two ]; then pin=(taskset -c 0,1); else pin=(); fi
    t_all="" p_all="" t_rss=""
    for _ in $(seq 1 "$rounds"); do
        rm -f "$work/out/typos.glossmill" "$work/out/typos.counts"
        t0=$EPOCHREALTIME
        status=0
        "${pin[@]}" /usr/bin/time -f %M -o "$work/out/rss" "$cli" typos "$big" >"$work/out/typos.glossmill" || status=$?
        t1=$EPOCHREALTIME
        [ "$status" -le 1 ] || die "failed: $cli typos $big (exit status $status)"
        t_all+=" $((${t1/./} - ${t0/./}))"
        t_rss+=" $(tail -n 1 "$work/out/rss")"
        t0=$EPOCHREALTIME
        "${pin[@]}" bash -c 'set -o pipefail; "$1" extract --dialect window "$2" | "$1" unique --count' _ "$cli" "$big" \
            >"$work/out/typos.counts" || die "failed: $cli extract --dialect window $big | $cli unique --count"
        t1=$EPOCHREALTIME
        p_all+=" $((${t1/./} - ${t0/./}))"
    done
    t_t=$(median <<<"$t_all")
    p_t=$(median <<<"$p_all")
    factor=$(awk -v t="$t_t" -v p="$p_t" 'BEGIN { printf "%.2f", (p > 0) ? t / p : 0 }')
    within=$(awk -v f="$factor" 'BEGIN { print (f <= 2) ? "yes" : "no" }')
    found=$(wc -l <"$work/out/typos.glossmill")
    echo "  $pinning: typos $(s "$t_t") s ($found findings, peak RSS $(k "$(maximum <<<"$t_rss")") MiB)," \
        "extract | unique --count $(s "$p_t") s: $factor x (at most 2x: $within)"
    typos_rows+=("| typos ($(mode_label "$pinning")) | $(s "$t_t") | $(s "$p_t") | $factor | $within | $found | $(k "$(maximum <<<"$t_rss")") |")
done
{
    echo
    echo "typos on the code file against extract --dialect window FILE | unique --count; medians of $rounds runs; factor = typos' time / the pipeline's."
    echo
    echo "| command | typos median s | extract \\| unique --count median s | factor | at most 2x | findings | typos peak MiB |"
    echo "|---|---:|---:|---:|---|---:|---:|"
    printf '%s\n' "${typos_rows[@]}"
} | tee -a "$work/results.md"
