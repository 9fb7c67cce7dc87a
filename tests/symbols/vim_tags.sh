#!/bin/bash
# symbols --format ctags as Vim reads it: each :tag lands on its declaration's line, in
# the file the tag names, also for lines with / and \ in them and names with a type
# suffix; the file is sorted as ctags sorts it, its header first.
# Usage: vim_tags.sh GLOSSMILL_CLI
set -u
cli=$1
command -v vim >/dev/null || { echo "vim is not installed: skipped"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
cd "$work"
printf '%s\n' \
    'DECLARE SUB Draw (x AS INTEGER)' \
    'DIM SHARED path$  '"'"' c:\*games/data' \
    'CALL Draw(1)' \
    'SUB Draw (x AS INTEGER)' \
    '  PRINT "a/b\c"; path$' \
    'END SUB' >src/main.bas
printf '%s\n' \
    'TYPE Pt' \
    '  x AS INTEGER' \
    'END TYPE' \
    '' \
    'FUNCTION Helper% (n AS INTEGER) '"'"' [*] ~ /x/' \
    '  Helper% = n * 2' \
    'END FUNCTION' \
    'again: PRINT 1' >src/lib.bas
"$cli" symbols --dialect qb src >tags || { echo "FAILED: symbols exited with $?"; exit 1; }

fail=0
header=$(grep -c '^!_TAG_' tags)
[ "$(head -n "$header" tags | grep -vc '^!_TAG_')" = 0 ] && [ "$header" -ge 2 ] ||
    { echo "FAILED: the !_TAG_ lines are not the header"; fail=1; }
grep -q $'^!_TAG_FILE_SORTED\t1\t' tags || { echo "FAILED: no !_TAG_FILE_SORTED 1"; fail=1; }
tail -n +"$((header + 1))" tags | LC_ALL=C sort -c || { echo "FAILED: the tags are not sorted by bytes"; fail=1; }
grep -q $'^Draw\tsrc/main.bas\t/^SUB Draw (x AS INTEGER)$/;"\tprocedure\tline:4$' tags ||
    { echo "FAILED: no tag for the body of Draw as ctags writes it:"; grep '^Draw' tags; fail=1; }

# NAME FILE LINE: where :tag NAME must put the cursor. The first of two tags of a name
# is the one its file sorts first; :tselect would list both.
while read -r name file line; do
    got=$(vim -es -N -u NONE -i NONE -c 'set tags=./tags' -c "silent! tag $name" \
        -c 'call writefile([expand("%") . ":" . line(".")], "where.txt")' -c 'qa!' </dev/null; cat where.txt)
    rm -f where.txt
    if [ "$got" != "$file:$line" ]; then
        echo "FAILED: :tag $name went to '$got', not $file:$line"
        fail=1
    fi
done <<'TAGS'
Helper% src/lib.bas 5
Pt src/lib.bas 1
x src/lib.bas 2
again src/lib.bas 8
path$ src/main.bas 2
TAGS
# Both tags of Draw: the prototype and the body, in the order of their lines.
count=$(vim -es -N -u NONE -i NONE -c 'set tags=./tags' \
    -c 'call writefile([len(taglist("^Draw$"))], "count.txt")' -c 'qa!' </dev/null; cat count.txt)
[ "$count" = 2 ] || { echo "FAILED: Vim finds $count tags of Draw, not 2"; fail=1; }
[ "$fail" = 0 ] && echo "vim read the tags: all checks passed"
exit "$fail"
