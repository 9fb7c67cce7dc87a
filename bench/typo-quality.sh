#!/usr/bin/env bash
# How well `glossmill-cli typos` does on real BASIC code (run on demand, not in CI):
#
#   bench/typo-quality.sh [--plants N] [--seed S]
#
# Noise: every code file of ../shared/corpus is checked on its own, unmodified; each
# finding there counts against the tool (per 1,000 lines of code).
# Recall: N plants (default 500, seed 12): a copy of a random corpus file with one use
# of a name that the file uses at least four times changed by one edit (a letter put
# in, left out, replaced, or two neighbouring letters swapped), such that the new
# spelling is not already a word of the file. A plant is found when a finding points
# at its exact line and column with the planted word.
#
# Environment: GLOSSMILL_CLI (default: build/native/cli/glossmill-cli, built if missing).
set -euo pipefail
export LC_ALL=C

plants=500
seed=12
while [ $# -gt 0 ]; do
    case $1 in
        --plants) plants=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        *) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done

repo=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
corpus=$repo/../shared/corpus
[ -d "$corpus" ] || { echo "typo-quality.sh: no corpus at $corpus" >&2; exit 1; }
cli=${GLOSSMILL_CLI:-$repo/build/native/cli/glossmill-cli}
if [ -z "${GLOSSMILL_CLI:-}" ]; then
    (cd "$repo" && cmake --preset native >/dev/null && cmake --build build/native --target glossmill-cli >/dev/null)
fi
[ -x "$cli" ] || { echo "typo-quality.sh: not an executable: $cli" >&2; exit 1; }

python3 - "$cli" "$corpus" "$plants" "$seed" <<'PYTHON'
import collections, os, random, re, shutil, subprocess, sys, tempfile

cli, corpus, plants, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
code_ext = re.compile(r'\.(bas|bi|bm|inc|cls|frm)$', re.I)
files = sorted(os.path.join(d, f) for d, _, fs in os.walk(corpus) for f in fs if code_ext.search(f))

def typos(path):
    r = subprocess.run([cli, 'typos', path], capture_output=True)
    if r.returncode not in (0, 1):
        sys.exit('typos failed on %s: %s' % (path, r.stderr.decode(errors='replace')))
    return [line for line in r.stdout.split(b'\n') if line]

def lines_of(data):
    return data.count(b'\n') + (1 if data and not data.endswith(b'\n') else 0)

# --- noise ---------------------------------------------------------------
total_lines = 0
findings = []
for path in files:
    with open(path, 'rb') as f:
        total_lines += lines_of(f.read())
    findings += [(path, line) for line in typos(path)]
kinds = collections.Counter('used once' if b': used once;' in line else 'case variant' for _, line in findings)
per_file = collections.Counter(path for path, _ in findings)

# --- plants --------------------------------------------------------------
rng = random.Random(seed)
letters = 'abcdefghijklmnopqrstuvwxyz'
word_re = re.compile(rb'^(.*):(\d+):(\d+):(.*)$')

def words_with_places(path):
    out = subprocess.run([cli, 'extract', '--where', path], capture_output=True, check=True).stdout
    places = []
    for line in out.split(b'\n'):
        m = word_re.match(line)
        if m:
            places.append((int(m.group(2)), int(m.group(3)), m.group(4)))
    return places

def plant_edit(word):
    """One edit of a letter of `word` (bytes), or None when none fits."""
    spots = [k for k in range(len(word)) if chr(word[k]).isalpha()]
    if not spots:
        return None
    kind = rng.choice(['insert', 'delete', 'replace', 'swap'])
    k = rng.choice(spots)
    c = rng.choice(letters)
    if chr(word[k]).isupper():
        c = c.upper()
    w = bytearray(word)
    if kind == 'insert':
        w[k:k] = c.encode()
    elif kind == 'delete':
        if len(word) < 2:
            return None
        del w[k]
    elif kind == 'replace':
        if c.lower() == chr(word[k]).lower():
            return None
        w[k] = ord(c)
    else:
        if k + 1 >= len(word) or not chr(word[k + 1]).isalpha() or chr(word[k]).lower() == chr(word[k + 1]).lower():
            return None
        w[k], w[k + 1] = w[k + 1], w[k]
    return kind, bytes(w)

cache = {}
results = []  # (found, size of the original name, kind)
work = tempfile.mkdtemp(prefix='typo-quality-')
tries = 0
while len(results) < plants and tries < plants * 50:
    tries += 1
    path = rng.choice(files)
    if path not in cache:
        cache[path] = words_with_places(path)
    places = cache[path]
    groups = collections.Counter(w.lower() for _, _, w in places)
    names = [p for p in places if groups[p[2].lower()] >= 4 and chr(p[2][0]).isalpha()]
    if not names:
        continue
    line, column, word = rng.choice(names)
    edit = plant_edit(word)
    if not edit or edit[1].lower() in groups:
        continue
    kind, planted = edit
    with open(path, 'rb') as f:
        data = f.read().split(b'\n')
    row = data[line - 1]
    if row[column - 1:column - 1 + len(word)] != word:
        continue
    data[line - 1] = row[:column - 1] + planted + row[column - 1 + len(word):]
    copy = os.path.join(work, os.path.basename(path))
    with open(copy, 'wb') as f:
        f.write(b'\n'.join(data))
    # The plant must still be one word at that place, seen by the tool itself.
    if (line, column, planted) not in set(words_with_places(copy)):
        continue
    want = ('%s:%d:%d: ' % (copy, line, column)).encode() + planted + b':'
    found = any(f.startswith(want) for f in typos(copy))
    results.append((found, len(word), kind))
    os.remove(copy)
shutil.rmtree(work)

def recall(rows):
    return (100.0 * sum(f for f, _, _ in rows) / len(rows)) if rows else 0.0

long_names = [r for r in results if r[1] >= 5]
print('glossmill-cli typos on %s' % corpus)
print('clean corpus: %d files, %d lines, %d findings (%s): %.2f per 1,000 lines'
      % (len(files), total_lines, len(findings),
         ', '.join('%d %s' % (n, k) for k, n in sorted(kinds.items())) or 'none',
         1000.0 * len(findings) / total_lines))
print('plants (seed %d): %d; found at their place: %d (%.1f %%)'
      % (seed, len(results), sum(f for f, _, _ in results), recall(results)))
print('  in names of 5 or more bytes: %d plants, recall %.1f %%' % (len(long_names), recall(long_names)))
print('  in names of 4 bytes or fewer: %d plants, recall %.1f %%'
      % (len(results) - len(long_names), recall([r for r in results if r[1] < 5])))
for kind in ['insert', 'delete', 'replace', 'swap']:
    rows = [r for r in long_names if r[2] == kind]
    print('  %-7s (5+ bytes): %3d plants, recall %5.1f %%' % (kind, len(rows), recall(rows)))
if os.environ.get('TYPO_QUALITY_SHOW'):
    for path, line in findings:
        print('  ' + line.decode('latin-1'))
PYTHON
