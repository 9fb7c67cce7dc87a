#!/usr/bin/env bash
# deb_test.sh DEB
# The Debian package of glossmill-cli: its files, its Depends, lintian with no errors;
# unpacked into a scratch root (dpkg -x), the tool there runs and tells its version, and
# `man -l` shows its page, which lists every option of --help.
set -euo pipefail

deb=$(realpath -e "$1")
fail() { echo "deb_test: $*" >&2; exit 1; }
note() { echo "deb_test: $*"; }

version=$(basename "$deb" | sed -n 's/^glossmill-cli_\([0-9][0-9.]*\)_amd64\.deb$/\1/p')
[ -n "$version" ] || fail "$(basename "$deb") is not named glossmill-cli_VERSION_amd64.deb"
work=$(mktemp -d "${TMPDIR:-/tmp}/glossmill-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = glossmill-cli ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the file name says $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
depends_names=$(sed 's/([^)]*)//g; s/[ ,|]\+/ /g' <<<"$depends")
for lib in libc6 libstdc++6; do
    case " $depends_names " in *" $lib "*) ;; *) fail "Depends: '$depends' lacks $lib" ;; esac
done

# Regular files only where they belong, with the usual modes.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | sort)
want=$(sort <<EOF2
-rwxr-xr-x ./usr/bin/glossmill-cli
-rw-r--r-- ./usr/share/doc/glossmill-cli/changelog.gz
-rw-r--r-- ./usr/share/doc/glossmill-cli/copyright
-rw-r--r-- ./usr/share/man/man1/glossmill-cli.1.gz
EOF2
)
[ "$files" = "$want" ] || fail "the package holds:"$'\n'"$files"$'\n'"want:"$'\n'"$want"
note "$(field Package) $(field Version) $(field Architecture), Depends: $depends"

# lintian exits non-zero on errors; warnings are shown but allowed.
lintian_out=$(lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || true)
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian found errors:"$'\n'"$lintian_out"
grep -q '^E:' <<<"$lintian_out" && fail "lintian reports errors:"$'\n'"$lintian_out"
note "lintian: no errors${lintian_out:+; it says:}"
[ -z "$lintian_out" ] || sed 's/^/  /' <<<"$lintian_out"

root=$work/root
dpkg -x "$deb" "$root"
cli=$root/usr/bin/glossmill-cli
got=$("$cli" --version)
[ "$got" = "glossmill-cli $version" ] || fail "--version says '$got', want 'glossmill-cli $version'"
words=$(printf 'Sub MySub\n  s = "text" \x27 note\nEnd Sub\n' | "$cli" extract | "$cli" unique --count)
[ "$words" = "$(printf '      1 End\n      1 MySub\n      1 s\n      2 Sub')" ] ||
    fail "extract | unique --count gave: $words"
note "the unpacked $cli runs: $got"

grep -q "Copyright: 2026 the Glossmill developers" "$root/usr/share/doc/glossmill-cli/copyright" ||
    fail "the copyright file names no copyright holder"
zcat "$root/usr/share/doc/glossmill-cli/changelog.gz" | head -1 | grep -q "^glossmill-cli ($version)" ||
    fail "the changelog does not begin with version $version"

page=$root/usr/share/man/man1/glossmill-cli.1.gz
man_text=$(MANWIDTH=80 man -l -P cat "$page" 2>"$work/man.err") || fail "man -l failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man -l warns: $(cat "$work/man.err")"
grep -q '^NAME' <<<"$man_text" || fail "the man page has no NAME section"
# man justifies the summary's line: spaces squeezed.
tr -s ' ' <<<"$man_text" | grep -q "^ glossmill-cli - " || fail "the man page's NAME does not name glossmill-cli"
grep -q "Glossmill $version" <<<"$man_text" || fail "the man page does not name Glossmill $version"
# Written by hand: every command and option that --help names must still be on the page.
help=$("$cli" --help)
names=$( (grep -oE '^  [a-z]+ ' <<<"$help" | tr -d ' '; grep -oE -- '--[a-z]+' <<<"$help") | sort -u)
[ -n "$names" ] || fail "--help names no commands or options"
for name in $names; do
    grep -qe "$name" <<<"$man_text" || fail "the man page lacks '$name' of --help"
done
note "man -l shows the page; it holds all of --help's $(wc -w <<<"$names") commands and options"
# A manual's sections, and examples that use every
# command with no option --help does not name (an option renamed leaves none stale).
for section in SYNOPSIS DESCRIPTION OPTIONS 'TYPO RULES' 'LANGUAGE SERVER' 'EXIT STATUS' FILES EXAMPLES 'SEE ALSO'; do
    grep -qx "$section" <<<"$man_text" || fail "the man page has no $section section"
done
examples=$(sed -n '/^EXAMPLES$/,/^[A-Z]/p' <<<"$man_text")
for command in $(grep -oE '^  [a-z]+ ' <<<"$help" | sort -u); do
    grep -qE "glossmill-cli $command( |$)" <<<"$examples" || fail "no example uses '$command'"
done
for option in $(grep -oE -- '--[a-z-]+' <<<"$examples" | sort -u); do
    grep -qe "$option" <<<"$help" || fail "an example uses '$option', which --help does not name"
done
note "the page has its sections of a manual, and examples of every command"
note "passed"
