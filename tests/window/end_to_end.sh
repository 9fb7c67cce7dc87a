#!/usr/bin/env bash
# end_to_end.sh GLOSSMILL_EXE PROBE_EXE WORK_DIR CORPUS_DIR CLI_EXE
# The real glossmill.exe as a user meets it: copied with its help page into a fresh
# folder, started under Wine on the test run's display, driven with real keys and clicks
# through the X server (xdotool), and read from another process (glossmill_probe). Two
# runs: the first starts without a settings file, works every command and closes with the
# close box; the second must come back as the first left it, and closes with Alt+F4.
# Needs DISPLAY and WINEPREFIX (scripts/with-wine.sh). Every wait has a limit; nothing
# sleeps for a fixed time.
set -euo pipefail

exe=$1 probe=$2 work=$3 corpus=$4 cli=$5
: "${DISPLAY:?needs a display: run under scripts/with-wine.sh}"
: "${WINEPREFIX:?needs a Wine prefix of its own: run under scripts/with-wine.sh}"

fail() { echo "end_to_end: $*" >&2; exit 1; }
note() { echo "end_to_end: $*"; }

page=$(dirname "$exe")/glossmill.htm
[ -f "$page" ] || fail "the build put no glossmill.htm beside $exe"
code_file=$(realpath -e "$corpus/bcg/44_Hangman/hangman.bas") || fail "no corpus file under $corpus"

rm -rf "$work"
mkdir -p "$work/run" "$work/texts"
cp "$exe" "$work/run/glossmill.exe"
cp "$page" "$work/run/glossmill.htm"
ini=$work/run/glossmill.ini

pid=""
old_htm=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    # Give .htm its own association back; the prefix may serve further tests.
    if [ -n "$old_htm" ]; then
        wine reg add 'HKCR\.htm' /ve /d "$old_htm" /f >/dev/null 2>&1
        wine reg delete 'HKCR\GlossmillTestPage' /f >/dev/null 2>&1
    fi
    true
}
trap cleanup EXIT

winpath() { echo "Z:${1//\//\\}"; }
# shellcheck source=scripts/glossmill-window.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/glossmill-window.sh"
keys() { xdotool key --clearmodifiers "$@"; }

# text NAME TEXT: a file holding TEXT, for the probe to compare or send; prints its path.
n=0
text() {
    n=$((n + 1))
    local file="$work/texts/$n-$1"
    printf '%s' "$2" >"$file"
    winpath "$file"
}

# expect ID TEXT: control ID (0: the caption) comes to hold exactly TEXT.
expect() { probe expect "$1" "$(text "box$1" "$2")" 10 || fail "${3:-control $1}"; }
settext() { probe settext "$1" "$(text "set$1" "$2")"; }
click_at() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
# click ID [BUTTON]: a click on control ID, or on the toolbar button of command ID.
click() {
    local x y
    read -r x y < <(probe centre "$1")
    click_at "$x" "$y" "${2:-1}"
}
# menu BOX DOWNS: the box's context menu by a right-click, item chosen with DOWNS presses
# of the down arrow (Cut 1, Copy 2, Paste 3, Delete 4, Clear 5, CopyAll 6) and Enter.
menu() {
    click "$1" 3
    probe menu 10 || fail "no context menu on a right-click in box $1"
    local downs=()
    for _ in $(seq "$2"); do downs+=(Down); done
    keys "${downs[@]}" Return
    probe nomenu 10 focus "$1" 10 || fail "after the menu of box $1"
}

# ini_value KEY: the value of KEY in the settings file, blanks around it dropped.
ini_value() { tr -d '\r' <"$ini" | sed -n "s/^$1[[:space:]]*=[[:space:]]*//p" | sed 's/[[:space:]]*$//'; }

# start: the program in its folder, its main window shown and ready for keys.
start() { start_glossmill "$work/run" 30; }

# finish HOW: the process ends by itself with exit code 0.
finish() {
    probe gone 15 || fail "still open 15 s after $1"
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the process runs on 15 s after its window closed ($1)"
    local code=0
    wait "$pid" || code=$?
    pid=""
    [ "$code" -eq 0 ] || fail "exit code $code after $1"
    note "closed with $1, exit code 0"
}

sample=$'Sub MySub\r\n   s += "text"\r\n   Call MyFunction \'comment\r\nEnd Sub'
words=$'Sub\r\nMySub\r\ns\r\nCall\r\nMyFunction\r\nEnd\r\nSub'
blanks="          "
caption="Glossmill  v1.0$blanks"
file_caption="$caption$(winpath "$code_file")"
# The file's lines end in LF; the code box holds them with CR LF.
[ "$(tr -cd '\r' <"$code_file" | wc -c)" -eq 0 ] || fail "$(basename "$code_file") is to have LF line ends"
file_text=$(perl -pe 's/\r\n|\r|\n/\r\n/g' "$code_file"; printf x)
file_text=${file_text%x}

# ---------------------------------------------------------------- first run, no settings
[ -e "$ini" ] && fail "a settings file before the first start"
start
[ "$(probe rect)" = "100 100 500 300" ] || fail "first start: outer rectangle $(probe rect), want 100 100 500 300"
expect 0 "$caption" "the caption with no file"
expect 500 "$sample" "the sample code"
expect 501 "<output>" "the word box at start"
probe state 510 4 5 state 511 4 5 || fail "a switch is on at the first start"
[ -e "$ini" ] && fail "starting wrote a settings file"
note "first start: (100, 100) 500 x 300, sample code, switches off, no settings file written"

# The shortcut keys while the code box has the focus; the box does not get them.
click 500
probe focus 500 10 || fail "a click on the code box did not focus it"
keys ctrl+w
expect 501 "$words" "Ctrl+W"
keys ctrl+s
expect 501 $'Call\r\nEnd\r\nMyFunction\r\nMySub\r\ns\r\nSub\r\nSub' "Ctrl+S, case ignored"
keys ctrl+u
expect 501 $'Call\r\nEnd\r\nMyFunction\r\nMySub\r\ns\r\nSub' "Ctrl+U, case ignored"
expect 500 "$sample" "the code box after the shortcut keys"
note "Ctrl+W, Ctrl+S, Ctrl+U in the code box"

# Case: a click shows the button pressed in and changes the next Sort and Unique.
read -r cx cy < <(probe centre 511)
xdotool mousemove 5 5
import -window root -crop "40x40+$((cx - 20))+$((cy - 20))" "$work/case-off.png"
click_at "$cx" "$cy"
probe state 511 5 5 || fail "Case does not show pressed after a click"
xdotool mousemove 5 5
# The button is repainted on a later turn of the program's loop.
changed=0
for _ in $(seq 50); do
    import -window root -crop "40x40+$((cx - 20))+$((cy - 20))" "$work/case-on.png"
    changed=$(compare -metric AE "$work/case-off.png" "$work/case-on.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt 20 ] 2>/dev/null && break
    sleep 0.1
done
[ "${changed%% *}" -gt 20 ] 2>/dev/null || fail "the Case button looks the same pressed in ($changed pixels differ)"
probe focus 500 5 || fail "the toolbar click took the focus from the code box"
keys ctrl+w ctrl+s
expect 501 $'Call\r\nEnd\r\nMyFunction\r\nMySub\r\nSub\r\nSub\r\ns' "Ctrl+S, case respected"
keys ctrl+u
expect 501 $'Call\r\nEnd\r\nMyFunction\r\nMySub\r\nSub\r\ns' "Ctrl+U, case respected"
note "Case pressed in ($changed pixels of the button changed): Sort and Unique respect case"

# Numbers: off, a number word is dropped; a click, and the next Extract lists it.
settext 500 "x = 10 + y2"
keys ctrl+w
expect 501 $'x\r\ny2' "Extract with Numbers off"
click 510
probe state 510 5 5 || fail "Numbers does not show pressed after a click"
keys ctrl+w
expect 501 $'x\r\n10\r\ny2' "Extract with Numbers on"
note "Numbers pressed in: Extract lists 10"

# Enter in a box starts a new line; Esc leaves the window open. The keys that follow are
# handled after Esc, so once their result shows, Esc has been handled too.
settext 500 "ab"
click 500
keys ctrl+End Return c d Escape ctrl+w
expect 500 $'ab\r\ncd' "Enter in the code box"
expect 501 $'ab\r\ncd' "Extract after Esc"
probe active 5 || fail "the window is not active after Esc"
note "Enter starts a new line, Esc leaves the window open"

# The context menu of each box acts on that box.
settext 500 "one two"
probe putclip "$(text stale "stale")"
menu 500 6
probe clip "$(text clip "one two")" 10 || fail "CopyAll in the code box"
menu 501 6
probe clip "$(text clip $'ab\r\ncd')" 10 || fail "CopyAll in the word box"
menu 500 5
expect 500 "" "Clear in the code box"
expect 501 $'ab\r\ncd' "the word box after Clear in the code box"
settext 500 "one two"
menu 501 5
expect 501 "" "Clear in the word box"
expect 500 "one two" "the code box after Clear in the word box"
note "context menu: CopyAll and Clear act on the right-clicked box only"

# Ctrl+O: the open-file dialog, answered with a real file as a user types its path.
click 500
keys ctrl+o
probe dialog Open 20 || fail "Ctrl+O opened no open-file dialog"
xdotool type --delay 10 "$(winpath "$code_file")"
keys Return
probe nodialog 20 || fail "the open-file dialog did not close"
expect 0 "$file_caption" "the caption after Open"
expect 500 "$file_text" "the code box after Open"
note "Ctrl+O loaded $(basename "$code_file"), its LF line ends as CR LF"

# Ctrl+N empties both boxes and keeps the file; Ctrl+R loads it again.
click 500
keys ctrl+w
# Its first lines, 10 PRINT TAB(32);"HANGMAN" and 20 PRINT TAB(15);"CREATIVE ...", with
# the literals passed over and the numbers listed (Numbers is on).
probe starts 501 "$(text words $'10\r\nPRINT\r\nTAB\r\n32\r\n20\r\nPRINT\r\nTAB\r\n15\r\n25\r\n')" 10 ||
    fail "Extract on $(basename "$code_file")"
# Every word the command-line tool lists for the file, none cut off by a comment that
# would run to the end of an LF file; joined as the box joins them.
cli_words=$(wine "$cli" extract --dialect window --numbers "$(winpath "$code_file")" | tr -d '\r' | sed '$!s/$/\r/')
[ "$(printf '%s\n' "$cli_words" | wc -l)" -gt 100 ] || fail "glossmill-cli listed too few words: $cli_words"
expect 501 "$cli_words" "Extract on $(basename "$code_file") against glossmill-cli extract --dialect window --numbers"
keys ctrl+n
expect 500 "" "Ctrl+N, code box"
expect 501 "" "Ctrl+N, word box"
expect 0 "$file_caption" "the caption after Ctrl+N"
keys ctrl+r
expect 500 "$file_text" "Ctrl+R"
note "Ctrl+N cleared both boxes, Ctrl+R reloaded the file"

# Ctrl+F: the font dialog, cancelled once, then accepted with another size.
keys ctrl+f
probe dialog Font 20 || fail "Ctrl+F opened no font dialog"
keys Escape
probe nodialog 20 focus 500 10 || fail "after cancelling the font dialog"
keys ctrl+f
probe dialog Font 20 || fail "Ctrl+F opened no font dialog the second time"
keys alt+s
xdotool type "12"
probe dialogsave 1136 "$(winpath "$work/face.txt")" || fail "no face name in the font dialog"
face=$(cat "$work/face.txt")
[ -n "$face" ] || fail "the font dialog shows no face"
keys Return
probe nodialog 20 focus 500 10 || fail "after accepting the font dialog"
note "Ctrl+F: font dialog cancelled, then accepted with $face at 12 points"

# F1 opens the help page beside the program through its file association: a stand-in
# program, registered for .htm, records what it is asked to open.
old_htm=$(wine reg query 'HKCR\.htm' /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p')
[ -n "$old_htm" ] || old_htm=htmlfile
wine reg add 'HKCR\GlossmillTestPage\shell\open\command' /ve /f \
    /d "\"$(winpath "$(realpath "$probe")")\" record \"$(winpath "$work/help-opened.txt")\" \"%1\"" >/dev/null
wine reg add 'HKCR\.htm' /ve /d GlossmillTestPage /f >/dev/null
keys F1
for _ in $(seq 200); do
    [ -s "$work/help-opened.txt" ] && break
    sleep 0.1
done
[ -s "$work/help-opened.txt" ] || fail "F1 started nothing for the help page within 20 s"
opened=$(head -1 "$work/help-opened.txt" | tr -d '\r')
[ "$(wine winepath -u "$opened" 2>/dev/null | tr -d '\r')" = "$work/run/glossmill.htm" ] ||
    fail "F1 opened '$opened', want the glossmill.htm beside the exe"
note "F1 opened $opened"

# Close box: the state goes to the settings file beside the exe.
probe place 150 120 520 340
[ "$(probe rect)" = "150 120 520 340" ] || fail "the window did not move to 150 120 520 340"
read -r bx by < <(probe closebox)
click_at "$bx" "$by"
finish "the close box"
[ -f "$ini" ] || fail "closing wrote no glossmill.ini beside the exe"
keys_in_order=$(tr -d '\r' <"$ini" | sed -n 's/^\([A-Za-z]*\)[[:space:]]*=.*/\1/p' | tr '\n' ' ')
[ "$keys_in_order" = "Left Top Width Height FontName FileName FontSize FontAttr AllowNumbers CaseSensitive " ] ||
    fail "the settings file holds the keys '$keys_in_order'"
grep -qx '\[All\]' <(tr -d '\r' <"$ini") || fail "the settings file has no section [All]"
while read -r key want; do
    [ "$(ini_value "$key")" = "$want" ] || fail "$key=$(ini_value "$key") in the settings file, want $want"
done <<EOF
Left 150
Top 120
Width 520
Height 340
FontSize 12
FontAttr 0
AllowNumbers 1
CaseSensitive 1
EOF
[ "$(ini_value FileName)" = "$(winpath "$code_file")" ] || fail "FileName=$(ini_value FileName) in the settings file"
[ "$(ini_value FontName)" = "$face" ] || fail "FontName=$(ini_value FontName) in the settings file, want $face"
note "the settings file holds the state: $(tr -d '\r' <"$ini" | tr '\n' ' ')"

# ---------------------------------------------------------------- second run, restored
start
[ "$(probe rect)" = "150 120 520 340" ] || fail "second start: outer rectangle $(probe rect), want 150 120 520 340"
expect 0 "$file_caption" "the caption at the second start"
probe state 510 5 5 state 511 5 5 || fail "a switch did not come back on"
expect 500 "$sample" "the second start loaded the file by itself"
click 500
keys ctrl+r
expect 500 "$file_text" "Ctrl+R on the last run's file"
keys alt+F4
finish Alt+F4
[ "$(ini_value Left) $(ini_value Top) $(ini_value Width) $(ini_value Height)" = "150 120 520 340" ] ||
    fail "the second run changed the geometry in the settings file"
note "second start restored the window, switches and file"

# ---------------------------------------------------------------- third run, off screen
# A settings file from a machine with a second monitor and an absurd width: the window
# opens on this screen, as wide as its work area, and closing writes that place back.
printf '[All]\r\nLeft=3000\r\nTop=2000\r\nWidth=99999999999\r\nHeight=300\r\n' >"$ini"
start
read -r left top width height < <(probe rect)
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$width" -le "$screen_width" ] && [ "$width" -gt 500 ] &&
    [ $((left + width)) -le "$screen_width" ] && [ $((top + height)) -le "$screen_height" ] &&
    [ "$height" -eq 300 ] || fail "off-screen start: outer rectangle $left $top $width $height on a ${screen_width}x$screen_height screen"
keys alt+F4
finish "Alt+F4 after the off-screen start"
[ "$(ini_value Left) $(ini_value Top) $(ini_value Width) $(ini_value Height)" = "$left $top $width $height" ] ||
    fail "the off-screen start wrote back $(ini_value Left) $(ini_value Top) $(ini_value Width) $(ini_value Height)"
note "off-screen start at 3000, 2000, 99999999999 wide: opened at $left $top $width x $height"
