#!/usr/bin/env bash
# exe_contents.sh GLOSSMILL_EXE OBJDUMP
# glossmill.exe runs as it is: it imports system DLLs only, and its resources are the
# ten icon groups with their images, nothing else (no manifest, no version block).
set -euo pipefail
exe=$1 objdump=$2
fail() { echo "exe_contents: $*" >&2; exit 1; }

# DLLs that every Windows of the NT family has; nothing of MinGW's may be needed beside the exe.
system="ADVAPI32 COMCTL32 COMDLG32 GDI32 KERNEL32 MSVCRT OLE32 SHELL32 USER32 WINMM"
imports=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: \(.*\)\.dll$/\1/Ip' | tr a-z A-Z)
[ -n "$imports" ] || fail "no imports read from $exe"
for dll in $imports; do
    case " $system " in *" $dll "*) ;; *) fail "imports $dll.dll, which is not a system DLL" ;; esac
done

resources=$(wrestool -l "$exe")
groups=$(sed -n "s/.*--type=14 --name='\([A-Z]*\)'.*/\1/p" <<<"$resources" | sort | tr '\n' ' ')
want="LOGO XCASE XCLEAR XFONT XHELP XNUMBERS XOPEN XRELOAD XSORT XUNIQUE "
[ "$groups" = "$want" ] || fail "icon groups are '$groups', want '$want'"
others=$(grep -v -e '--type=3 ' -e '--type=14 ' <<<"$resources" || true)
[ -z "$others" ] || fail "resources besides the icons: $others"
# 48, 32, 24 and 16 for LOGO and XUNIQUE, one 24 for each of the other eight.
images=$(grep -c -e '--type=3 ' <<<"$resources")
[ "$images" -eq 16 ] || fail "$images icon images, want 16"
echo "exe_contents: imports $(echo $imports), icon groups $groups"
