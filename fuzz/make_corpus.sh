#!/usr/bin/env bash
# Makes the seed inputs of fuzz/corpus/ (the files named seed-*; inputs a run found,
# found-*, are left alone): the painter's own screens and the sample design as the
# build's screenc made them, small designs compiled here with screenc, database files
# and key strokes written byte by byte. The parts of one input are joined by the
# targets' separator, "\n%%\n".
#   make_corpus.sh BUILD_DIR   (a build of the programs: BUILD_DIR/bin/screenc)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: make_corpus.sh BUILD_DIR}" && pwd)
screens=$build/share/textpainter
corpus=$here/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# zeros N: N bytes 00h.
zeros() { head -c "$1" /dev/zero; }
# byte N...: the bytes of the numbers given.
byte() {
    local n
    for n in "$@"; do printf "\\$(printf '%03o' "$n")"; done
}
word() { byte $(($1 & 255)) $(($1 >> 8)); }   # 16 bits, low byte first

# dbf FILE NAME:TYPE:LENGTH:DECIMALS...: a dBASE III header, its field descriptors,
# 0Dh. A NAME of "-" is an empty one (00h bytes).
dbf() {
    local file=$1 f name type len dec reclen=1
    shift
    for f in "$@"; do IFS=: read -r name type len dec <<<"$f"; reclen=$((reclen + len)); done
    {
        byte 3 126 1 1; byte 0 0 0 0; word $((32 + 32 * $# + 1)); word "$reclen"; zeros 20
        for f in "$@"; do
            IFS=: read -r name type len dec <<<"$f"
            [ "$name" = - ] && name=
            printf '%s' "$name"; zeros $((11 - ${#name}))
            printf '%s' "$type"; zeros 4; byte "$len" "$dec"; zeros 14
        done
        byte 13
    } >"$file"
}

# mouse ACTION BUTTON ROW,COL: a mouse event as the targets read it (0, FFh, action +
# 3 x button, row - 1, column - 1; actions press 0, drag 1, release 2; buttons left 0,
# middle 1, right 2).
mouse() {
    local row=${3%,*} col=${3#*,}
    byte 0 255 $(($1 + 3 * $2)) $((row - 1)) $((col - 1))
}

# keys WORD...: the DOS bytes of keys: down up left right home end pgup pgdn ins del
# tab stab f1 enter esc sp bs ctrl-a ctrl-c ctrl-d ctrl-l ctrl-r ctrl-z alt-b alt-v
# alt-u alt-y; mouse events
# press:R,C release:R,C drag:R,C click:R,C (left) and right:R,C middle:R,C (clicks);
# any other word is typed as it is.
keys() {
    local w
    for w in "$@"; do
        case $w in
        down) byte 0 80 ;; up) byte 0 72 ;; left) byte 0 75 ;; right) byte 0 77 ;;
        home) byte 0 71 ;; end) byte 0 79 ;; pgup) byte 0 73 ;; pgdn) byte 0 81 ;;
        ins) byte 0 82 ;; del) byte 0 83 ;; stab) byte 0 15 ;; f1) byte 0 59 ;;
        tab) byte 9 ;; enter) byte 13 ;; esc) byte 27 ;; sp) byte 32 ;; bs) byte 8 ;;
        ctrl-a) byte 1 ;; ctrl-c) byte 3 ;; ctrl-d) byte 4 ;; ctrl-l) byte 12 ;;
        ctrl-r) byte 18 ;; ctrl-z) byte 26 ;;
        alt-b) byte 0 48 ;; alt-v) byte 0 47 ;; alt-u) byte 0 22 ;; alt-y) byte 0 21 ;;
        press:*) mouse 0 0 "${w#*:}" ;; drag:*) mouse 1 0 "${w#*:}" ;; release:*) mouse 2 0 "${w#*:}" ;;
        click:*) mouse 0 0 "${w#*:}"; mouse 2 0 "${w#*:}" ;;
        right:*) mouse 0 2 "${w#*:}"; mouse 2 2 "${w#*:}" ;;
        middle:*) mouse 0 1 "${w#*:}"; mouse 2 1 "${w#*:}" ;;
        *) printf '%s' "$w" ;;
        esac
    done
}

# seed TARGET NAME FILE...: the files, as the parts of one input, joined into
# corpus/TARGET/seed-NAME.
seed() {
    local target=$1 name=$2 first=1 p
    shift 2
    mkdir -p "$corpus/$target"
    for p in "$@"; do
        [ $first = 1 ] || printf '\n%%%%\n'
        first=0
        cat "$p"
    done >"$corpus/$target/seed-$name"
}

# part FORMAT [ARG...] / keypart WORD...: a part made by printf or by keys, in a file of
# its own; prints the file's name.
part() {
    local f
    f=$(mktemp "$work/part.XXXXXX")
    printf "$@" >"$f"
    echo "$f"
}
keypart() {
    local f
    f=$(mktemp "$work/part.XXXXXX")
    keys "$@" >"$f"
    echo "$f"
}

rm -f "$corpus"/*/seed-*

# Small designs of our own, through screenc: a form with fields in three colours and
# one at the right edge, and a box-drawn panel with no fields.
cat >"$work/FORM.screen" <<'EOF'
screen FORM
rect 1 80 1 24
border 2
outputs vrm scr dfd
colour . 07
colour l 1E
colour i 70
colour j 4F
colour k 2A
text

  Name  : @@@@@@@@@@@@@@@@@@@@
  Code  : @@@@   Date : @@/@@/@@

  Notes : @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@
                                                                           @@@@@
end
colours
.
lllllllliiiiiiiiiiiiiiiiiiii
lllllllljjjjlllllllllkkkkkkkk
.
lllllllliiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
...........................................................................iiiii
end
EOF
cat >"$work/PANEL.screen" <<'EOF'
screen PANEL
rect 20 61 5 12
border 4
outputs vrm scr
scr clear
colour . 1F
colour s 1E
text
┌────────────────────────────────────────┐
│ ░▒▓█ shades and blocks █▓▒░            │
│ ╔═╗ ╓─╖ ╒═╕ arrows ▲ ▼ ↑ ↓ ►◄          │
│ ╚═╝ ╙─╜ ╘═╛                            │
└────────────────────────────────────────┘
end
colours
.
.sssssssssssssssssssssssssss.
end
EOF
"$build/bin/screenc" "$work/FORM.screen" "$work" >/dev/null
"$build/bin/screenc" "$work/PANEL.screen" "$work" >/dev/null

dbf "$work/THREE.DBF" NAME:C:20:0 CITY:C:15:0 AMOUNT:N:8:2
dbf "$work/TYPES.DBF" CODE:C:4:0 SINCE:D:8:0 PAID:L:1:0 NOTE:M:10:0 PRICE:N:12:4 LONGESTNAM:C:254:0
# An empty descriptor second: the list ends before it.
dbf "$work/EMPTY2.DBF" FIRST:C:5:0 -:C:5:0 THIRD:C:5:0
# 40 fields: the list takes more than one page.
many=()
for i in $(seq 1 40); do many+=("F$i:C:$i:0"); done
dbf "$work/MANY.DBF" "${many[@]}"
# A header and one descriptor with no 0Dh after it: the file just ends.
dbf "$work/CUT.DBF" ONLY:N:5:1
head -c 64 "$work/CUT.DBF" >"$work/CUT2.DBF"

# console: an ANSI stream, then the lengths of its pieces (one byte each).
seed console tableau "$screens/tableau.scr" "$(part '\001\002\003\020')"
seed console sample "$screens/samples/SAMPLE.scr" "$(part '\000')"
seed console panel "$work/PANEL.scr" "$(part '\004\001\377')"
seed console escapes "$(part '\033[2J\033[1;1H\033[1;33;44mcolours\033[0m \033[5;31;47mblink\033[7m\033[8m\033[0m\033[10;75Hwraps past the edge\033[s\033[3A\033[2Cup\033[u\033[B\033[D\033[K\033[J\a\b\b\tTab\r\nLF\033[25;80Hx\033[99;99H\033[0;0f\033[=7h\033[?25l\033[H\033[12\033[;5H\033[1;2;3;4;5;6;7;8;9;30;31;32;33;34;35;36;37;40;41;42;43;44;45;46;47m\033[6n\033[1;24r\033]0;t\007\033(0')" "$(part '\000\001\002\007')"
seed console scroll "$(part '\033[24;1H1\r\n2\r\n3\r\n4\r\n5\n6\n7\n\033[25;1Hlast row\r\n\033[1;44m\033[2Jblue\033[1;1H\033[80C\033[80D\033[30B\033[30A')" "$(part '\003')"

# The terminal's reading (a third part: UTF-8 and iCE bits, then the width less one).
seed console terminal-utf8 "$(part 'caf\xc3\xa9 \xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 \xe6\x97\xa5\xe6\x9c\xac e\xcc\x81 \033[38;5;196mred\033[48;2;0;0;170mblue\033[0m\t\ttab\r\n\033]0;title\007\033(B\033[1;92mgreen\033[22m\033[2K\033[3G\033[E\0337\033[5;5H\0338x\033[100;101;107m\033[38;5m\033[38;2;1m\xe2\x96')" "$(part '\001\002')" "$(part '\001\117')"
seed console terminal-wide "$(part '%s\033[99;200Hx\033[?7l%s\033[1;1H\033[200C\033[25;1H\n\n\033P1$r\033\\\033[>4;2m\033[1 q' "$(head -c 300 /dev/zero | tr '\0' 'w')" "$(head -c 300 /dev/zero | tr '\0' 'v')")" "$(part '\007')" "$(part '\002\377')"
seed console terminal-narrow "$(part 'abcdefghij\tk\033[Xl\033[1Jm\033[0J\033[2;3H\033[1K\033[F\033[d\033[5`\033[2a\033[3e\r\n\n\n\xc3')" "$(part '\000')" "$(part '\000\004')"

# screen_image: a .vrm.
seed screen_image sample "$screens/samples/SAMPLE.vrm"
seed screen_image menu "$screens/MENU.vrm"
seed screen_image fields "$screens/FIELDS.vrm"
seed screen_image panel "$work/PANEL.vrm"
seed screen_image header-only "$(part '\000\001\120\001\030\007')"
seed screen_image past-the-edge "$(part '\000\106\132\027\036\003AaBbCcDdEeFfGgHhIiJjKkLlMmNnOo')"
seed screen_image cut-short "$(head -c 300 "$screens/samples/SAMPLE.vrm" >"$work/cut.vrm"; echo "$work/cut.vrm")"
seed screen_image origin "$(part '\002\003\012\002\004\001abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ..')"

# screen_file: a .scr.
seed screen_file tableau "$screens/tableau.scr"
seed screen_file help "$screens/tablhlp.scr"
seed screen_file panel "$work/PANEL.scr"
seed screen_file form "$work/FORM.scr"
seed screen_file end-of-file-mark "$(part '\033[2J\033[1;37;41mbefore\r\n\032after the end\r\n')"
{ head -c 1500 /dev/zero | tr '\0' 'x'; printf '\r\nshort\r\n\033[24;79Hxy\033[25;1Hstatus'; } >"$work/long.scr"
seed screen_file long-line "$work/long.scr"

# formrun: NAME.scr, NAME.dfd, then the answers (lines, or keys).
seed formrun sample "$screens/samples/SAMPLE.scr" "$screens/samples/SAMPLE.dfd" \
    "$(part '000123\n12\n04\n1999\nJane Doe\n1 High Street\nSpringfield\nSP1 2AB\n555 0100\n1000.00\n30\nno remarks\n')"
seed formrun form "$work/FORM.scr" "$work/FORM.dfd" "$(keypart Alice enter bs bs ab enter 1234 enter 01 enter 02 03 enter A long note that is longer than the field on the form for sure enter XYZ enter)"
seed formrun keys "$work/FORM.scr" "$work/FORM.dfd" "$(keypart x down left right home end tab esc ctrl-c)"
seed formrun odd-list "$work/FORM.scr" "$(part '1 1 80 7\n24 80 5 112 tail\n0 5 3 31\n25 1 3 31\n3 78 9999 255\n-4 2 2 2\n12\nabc def\n5 5 0 7\n')" "$(part 'one\ntwo\nthree\nfour\nfive\nsix\nseven\n')"
# With NAME.fields as a fourth part: a checked form, typed and redirected, and a file
# with a problem.
cat >"$work/FORM.fields" <<'EOF'
{"fields": [
  {"row": 2, "column": 11, "length": 20, "name": "name", "required": true, "help": "The name in full"},
  {"row": 3, "column": 11, "length": 4, "name": "code", "picture": "!!99"},
  {"row": 3, "column": 25, "length": 2, "name": "day", "kind": "number", "min": 1, "max": 31},
  {"row": 3, "column": 28, "length": 2, "name": "month", "kind": "number", "min": 1, "max": 12},
  {"row": 5, "column": 11, "length": 70, "name": "notes", "hidden": true},
  {"row": 6, "column": 76, "length": 5, "name": "sure", "kind": "choice", "choices": ["YES", "NO", "MAYBE"]}
]}
EOF
seed formrun checked "$work/FORM.scr" "$work/FORM.dfd" "$(part '\nAda\nab1\nAB12\n32\n31\n0\n12\n26\nsecret\nm\n')" "$work/FORM.fields"
seed formrun checked-keys "$work/FORM.scr" "$work/FORM.dfd" "$(keypart enter Ada enter x1 enter bs ab12 enter 40 enter 4 enter 1 enter 99 enter pin enter q enter n enter)" "$work/FORM.fields"
seed formrun checked-damaged "$work/FORM.scr" "$work/FORM.dfd" "$(part 'Ada\n')" "$(part '{"fields": [{"row": 3, "column": 25, "length": 2, "kind": "number", "min": 9, "max": 1}]}')"

# fields_file: the design's rows (a run of "@" a field), NAME.fields, typed answers.
cat >"$work/CARD.rows" <<'EOF'
Phone: @@@@@@@@@@@@@@  Born: @@@@@@@@@@  Since: @@@@@@@@@@
PIN: @@@@  Active: @  Box: @  Terms: @@@@@@@@
Amount: @@@@@@@@@  Code: @@@@@  Note: @@@@@@@@@@@@@@@@@@@@
EOF
cat >"$work/CARD.fields" <<'EOF'
{"fields": [
  {"row": 1, "column": 8, "length": 14, "name": "phone", "picture": "(999) 999-9999", "help": "Area code first"},
  {"row": 1, "column": 30, "length": 10, "name": "born", "kind": "date", "picture": "DD/MM/YYYY", "required": true},
  {"row": 1, "column": 49, "length": 10, "name": "since", "kind": "date"},
  {"row": 2, "column": 6, "length": 4, "name": "pin", "picture": "9999", "hidden": true},
  {"row": 2, "column": 20, "length": 1, "name": "active", "kind": "yesno"},
  {"row": 2, "column": 28, "length": 1, "name": "box", "kind": "yesno", "picture": "X"},
  {"row": 2, "column": 38, "length": 8, "name": "terms", "kind": "choice", "choices": ["CASH", "30 DAYS", "Caf\u00e9"]},
  {"row": 3, "column": 9, "length": 9, "name": "amount", "kind": "number", "decimals": 2, "min": -100.5, "max": 99999.99},
  {"row": 3, "column": 26, "length": 5, "name": "code", "picture": "!N-\u2190X", "x-db": {"type": "C", "n": [1, 2.5, null, true]}},
  {"row": 3, "column": 39, "length": 20, "name": "note", "help": "Anything \u201celse\u201d"}
], "version": 2, "x-tool": "k\u00e4se"}
EOF
seed fields_file card "$work/CARD.rows" "$work/CARD.fields" "$(part '5551234567\n(555) 123-4567\n29/02/2024\n29022023\n2026-12-25\n1234\ny\nx\nN\n\n30\ncaf\xc3\xa9\n-.5\n+007.25\n100000\nab-<c\nA1<x\n  two  \n')"
cat >"$work/PROBLEMS.fields" <<'EOF'
{"fields": [
  {"row": 1, "column": 9, "length": 14},
  {"row": 1, "column": 8, "length": 14, "name": "a"},
  {"row": 1, "column": 8, "length": 14, "name": "b"},
  {"row": 1, "column": 30, "length": 10, "kind": "date", "picture": "DD/MM/YY"},
  {"row": 1, "column": 49, "length": 10, "name": "A"},
  {"row": 2, "column": 6, "length": 4, "kind": "number", "min": 5, "max": 1},
  {"row": 2, "column": 20, "length": 1, "kind": "yesno", "picture": "N"},
  {"row": 2, "column": 28, "length": 1, "kind": "maybe"},
  {"row": 2, "column": 38, "length": 8, "kind": "choice", "choices": ["A", "a"]},
  {"row": 3, "column": 9, "length": 9, "kind": "number", "decimals": 8, "picture": "99"},
  {"row": 3, "column": 26, "length": 5, "picture": "---", "required": "yes", "hidden": 1},
  {"row": "3", "column": 39, "length": 20},
  {"row": 3, "column": 39, "length": 20, "name": "1st", "help": "two\nlines"},
  7
]}
EOF
seed fields_file problems "$work/CARD.rows" "$work/PROBLEMS.fields" "$(part 'x\n\n12\n')"
seed fields_file not-json "$work/CARD.rows" "$(part '{"fields": [\n  {"row": 1,\n   oops}\n]}')" "$(part '')"
seed fields_file empty-list "$(part '@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n\n@ @ @')" "$(part '{"fields": [], "x": [[], {}]}')" "$(part 'a\n')"

# dbf_fields: a .DBF, then the keys.
seed dbf_fields three "$work/THREE.DBF" "$(keypart down down enter)"
seed dbf_fields types "$work/TYPES.DBF" "$(keypart down up up left right x enter)"
seed dbf_fields empty-second "$work/EMPTY2.DBF" "$(keypart down esc down enter)"
seed dbf_fields many "$work/MANY.DBF" "$(keypart pgdn down down down down down down down down down down down down down down down down down down down enter)"
seed dbf_fields mouse "$work/MANY.DBF" "$(keypart click:7,70 right:7,70 click:23,70 click:24,70 press:8,70)"
seed dbf_fields cut "$work/CUT.DBF" "$(keypart enter)"
seed dbf_fields cut-in-descriptor "$work/CUT2.DBF" "$(keypart up enter)"

# menu_select: which menu (a byte: 0 MENU, 1 GRAFMENU, 2 WRITE, 3 WRITESCR, 4 APPEND,
# 5 TXTMODE, 6 BLANK, 7 FLDTYPE, 8 PICTURE), then its .vrm, then the keys.
i=0
for m in MENU GRAFMENU WRITE WRITESCR APPEND TXTMODE BLANK FLDTYPE PICTURE; do
    { byte $i; cat "$screens/$m.vrm"; } >"$work/$m.menu"
    i=$((i + 1))
done
seed menu_select main "$work/MENU.menu" "$(keypart f down down w l up up up q enter)"
seed menu_select graphics "$work/GRAFMENU.menu" "$(keypart down down down s o enter)"
seed menu_select write "$work/WRITESCR.menu" "$(keypart left left v z home enter)"
seed menu_select fldtype "$work/FLDTYPE.menu" "$(keypart g p right enter)"
seed menu_select picture "$work/PICTURE.menu" "$(keypart y n down down)"
# A menu image of our own, smaller than the menu's rows.
{ byte 4; cat "$work/PANEL.vrm"; } >"$work/PANEL.menu"
seed menu_select mouse "$work/MENU.menu" "$(keypart drag:5,60 middle:5,60 click:1,1 press:9,60 release:9,60 right:3,60 click:12,55)"
seed menu_select small-image "$work/PANEL.menu" "$(keypart down down down d up enter)"

# list_menu: the .vrm, the .dfd, the entries (one a line), then the keys.
files=$(for i in $(seq 1 30); do printf 'FILE%02d.DBF\n' "$i"; done; printf 'NONE\n')
seed list_menu databases "$screens/DBASEDBF.vrm" "$screens/DBASEDBF.dfd" "$(part '%s' "$files")" "$(keypart down down down up pgdn x enter)"
seed list_menu few "$screens/DBASENDX.vrm" "$screens/DBASENDX.dfd" "$(part 'A.NDX\nB.NDX\nNONE\n')" "$(keypart up up up down enter)"
seed list_menu fields "$screens/FIELDS.vrm" "$screens/FIELDS.dfd" "$(part 'NAME      \nC\n20\n0\nCITY\nC\n15\n0\nNONE\n*\n*\n*\n')" "$(keypart down down down down down enter)"
seed list_menu empty-entry "$screens/DBASEDBF.vrm" "$screens/DBASEDBF.dfd" "$(part 'ONE\n\nTHREE\n')" "$(keypart down down down)"
seed list_menu mouse "$screens/DBASEDBF.vrm" "$screens/DBASEDBF.dfd" "$(part '%s' "$files")" "$(keypart click:8,70 press:20,70 drag:21,70 release:21,70 right:5,70 click:1,1 click:6,70)"
seed list_menu own-screen "$work/FORM.vrm" "$work/FORM.dfd" "$(part 'a\nbb\nccc\ndddd\neeeee\nffffff\nggggggg\n')" "$(keypart right right right left enter)"

# screen_source: the source text.
seed screen_source sample "$here/../data/samples/SAMPLE.screen"
seed screen_source menu "$here/../data/screens/MENU.screen"
seed screen_source fields "$here/../data/screens/FIELDS.screen"
seed screen_source form "$work/FORM.screen"
seed screen_source panel "$work/PANEL.screen"

# vrmconv: an old image, cells only.
tail -c +7 "$screens/samples/SAMPLE.vrm" >"$work/SAMPLE.old"
seed vrmconv sample "$work/SAMPLE.old"
{ tail -c +7 "$screens/samples/SAMPLE.vrm"; tail -c +7 "$screens/MENU.vrm"; } | head -c 4200 >"$work/long.old"
seed vrmconv longer-than-a-screen "$work/long.old"
seed vrmconv short "$(part 'A\037B\037C')"

# paste: the cursor's row and column (a byte each, from 0), then the bytes after the
# start of a bracketed paste.
seed paste box "$(part '\001\004┌─┐\r\n│x│\r\n└─┘\033[201~')"
seed paste letters-and-quotes "$(part '\000\000Größe “q” — ‘ă’ Ł ╭━╮ e\314\201\342\200\213\033[201~')"
seed paste tabs-and-line-ends "$(part '\002\106a\tb\r\nc\rd\ne\t\t\tf\r\r\n\033[201~')"
seed paste escapes "$(part '\000\000a\033[1mb\033\033[20x\033[201~after the end')"
seed paste no-utf8 "$(part '\005\005\377\303(\340\200\257\355\240\200\364\220\200\200\302\205\177\001z\342\224')"
{ byte 20 75; for i in $(seq 1 30); do printf 'line %02d %s\r\n' "$i" "$(head -c 100 /dev/zero | tr '\0' x)"; done; printf '\033[201~'; } >"$work/long.paste"
seed paste thirty-long-lines "$work/long.paste"

# painter: DEMO.vrm, DEMO.scr, DATA.DBF (each left out when empty), then the keys.
none=$(part '')
# The dBASE command through: the database, no index, then NAME said, CITY got with a
# picture, AMOUNT as a prompt, and NONE; then the design written in every form.
seed painter dbase "$screens/samples/SAMPLE.vrm" "$none" "$work/THREE.DBF" "$(keypart sp esc F enter \
    enter down enter \
    enter enter enter down down right right right enter \
    down enter down enter down enter XX-99 enter up left enter \
    down down enter down down enter enter pgdn enter \
    down down down enter \
    esc W enter enter S enter enter V enter P enter D enter E enter)"
seed painter dbase-many "$work/FORM.vrm" "$none" "$work/MANY.DBF" "$(keypart sp esc F enter enter enter enter enter enter enter pgdn pgdn enter enter enter down enter)"
seed painter dbase-empty-field "$none" "$work/FORM.scr" "$work/EMPTY2.DBF" "$(keypart sp esc F enter enter down enter enter enter enter enter down enter esc E enter)"
# Typing, moving and the editing keys; then Graphics, drawing; a block coloured; the
# palette; colour off and on.
seed painter editing "$work/FORM.vrm" "$none" "$none" "$(keypart sp Hello sp world enter down down tab tab stab home end pgdn pgup ins del ctrl-a ctrl-r ctrl-d ctrl-l bs \
    esc G enter right right down down left up esc G down enter right right down \
    esc G down down down down down down down down down enter left left \
    esc C enter down down right right right enter down enter \
    esc P down right right enter esc T enter esc T enter)"
# The mouse: the cursor put in place, lines drawn by dragging in a graphics mode, menu
# lines, list lines and palette colours clicked, a block marked by press and release,
# right clicks in the editor (nothing) and in the menu (Esc).
seed painter mouse "$work/FORM.vrm" "$none" "$work/THREE.DBF" "$(keypart sp click:5,10 X right:1,1 \
    esc click:10,60 click:2,60 press:3,3 drag:3,4 drag:3,5 drag:4,5 drag:5,5 release:5,5 \
    esc click:4,60 press:4,4 release:8,30 click:10,10 \
    esc click:3,60 click:12,10 \
    esc click:11,60 click:4,70 click:5,70 click:4,70 click:2,60 click:2,60 click:5,5 enter click:7,70 \
    esc right:3,60 click:14,60)"
# Write: the ANSI screen file in each text mode, with and without clearing, appended
# to and replaced; the other files; a new name; then load again, the region, the
# border, help, a DOS command, and quit.
seed painter write "$none" "$work/FORM.scr" "$none" "$(keypart sp text esc W enter \
    enter S enter C enter Y enter S enter A enter P enter S enter R enter A enter \
    V enter P enter D enter N enter NEWNAME enter S enter C enter N enter E enter \
    esc L enter esc R enter down down right right enter up up enter esc B enter sp sp enter \
    esc H enter sp esc D enter ls enter sp esc Q enter x esc Q enter esc)"
# Blocks: marked by Alt-B and by a drag, each line of the block menu, Esc in it, the
# clipboard pasted by Alt-V and a middle click, undone and done again.
seed painter blocks "$work/PANEL.vrm" "$none" "$none" "$(keypart sp home down down down down down right right right right right right right right right right right right right right right right right right right right \
    alt-b enter right right right right down down enter C enter down alt-v \
    alt-b enter right down enter T enter alt-v alt-u alt-y \
    press:6,22 drag:7,30 drag:8,40 release:8,40 L enter \
    press:6,22 drag:9,25 release:9,25 U enter \
    press:6,22 drag:9,25 release:9,25 F enter esc \
    alt-b enter down enter F enter '#' \
    alt-b enter right enter E enter alt-b enter left enter P enter alt-b esc alt-b enter esc alt-b enter enter esc \
    middle:20,70 middle:24,80 alt-u alt-u alt-u alt-y)"
seed painter panel "$work/PANEL.vrm" "$work/PANEL.scr" "$work/TYPES.DBF" "$(keypart sp esc F enter enter down enter \
    enter enter down enter down enter 9999 enter enter esc E enter)"

# import: a file, then the options (encoding 0 auto 1 UTF-8 2 code page 437, iCE, first
# row less one, first column less one: a byte each).
# sauce TITLE AUTHOR GROUP FILESIZE WIDTH LINES COMMENTS FLAGS PAD: a record's 128 bytes.
sauce() {
    local pad=${9:- } field text
    printf 'SAUCE00'
    for field in "35:$1" "20:$2" "20:$3"; do
        text=${field#*:}
        printf '%s' "$text"
        head -c $((${field%%:*} - ${#text})) /dev/zero | tr '\0' "$pad"
    done
    printf '20240229'
    byte $(($4 & 255)) $(($4 >> 8 & 255)) 0 0 1 1
    word "$5"; word "$6"; word 0; word 0
    byte "$7" "$8"
    printf 'IBM VGA'; zeros 15
}
comnt() {  # comnt LINES: a COMNT block
    local i
    printf 'COMNT'
    for i in $(seq 1 "$1"); do printf 'comment %-56s' "$i"; done
}
opts() { part "$(printf '\\%03o' "$@")"; }
printf '\033[0m\033[01;34mbench\033[0m\n\033[01;34mbuild\033[0m\nCMakeLists.txt\n\033[01;32mdev.sh\033[0m\n\033[40;33;01mnull\033[0m\n\033[01;36mlink\033[0m -> target\n' >"$work/ls.txt"
seed import ls "$work/ls.txt" "$(opts 0 0 0 0)"
printf '\xe2\x95\xad\xe2\x94\x80\xe2\x95\xae \033[38;5;208mor\xc3\xa1nge\033[38;2;255;85;85m r\xc3\xa9d\033[0m\n\xe2\x94\x82\xe2\x96\x88\xe2\x94\x82 \033[48;5;231m\033[30m \xe6\x97\xa5\xe6\x9c\xac \033[0m\t\xe2\x80\x9cq\xe2\x80\x9d\n\xe2\x95\xb0\xe2\x94\x80\xe2\x95\xaf \033]8;;http://x\033\\link\033]8;;\033\\ \033[?25l\033[K\n' >"$work/utf8.ans"
seed import utf8-art "$work/utf8.ans" "$(opts 0 0 0 0)"
seed import utf8-as-437 "$work/utf8.ans" "$(opts 2 1 0 0)"
printf '\033[0;1;33;44mwide picture %s\r\n\033[5;41mblink\033[0m\r\n' "$(head -c 150 /dev/zero | tr '\0' '=')" >"$work/wide.txt"
{ cat "$work/wide.txt"; byte 26; comnt 2; sauce Title Author Group 0 132 2 2 1; } >"$work/comments.ans"
seed import sauce-comments "$work/comments.ans" "$(opts 0 0 0 80)"
{ cat "$work/wide.txt"; byte 26; sauce Title Author Group 300 40 2 0 0 '\0'; } >"$work/nul-padded.ans"
seed import sauce-nul-padded "$work/nul-padded.ans" "$(opts 0 0 1 0)"
{ cat "$work/wide.txt"; byte 26; sauce Old '' '' 0 80 2 0 0; byte 26; comnt 1; sauce New '' '' 0 80 2 5 0; } >"$work/two-records.ans"
seed import two-records "$work/two-records.ans" "$(opts 1 0 0 0)"
sauce Title '' '' 0 80 2 0 0 >"$work/record"
{ cat "$work/wide.txt"; byte 26; head -c 60 "$work/record"; } >"$work/cut-record.ans"
seed import cut-record "$work/cut-record.ans" "$(opts 0 0 0 0)"
for i in $(seq 1 60); do printf '\033[1;3%dmline %d\r\n' $((i % 8)) "$i"; done >"$work/tall.ans"
seed import tall "$work/tall.ans" "$(opts 0 0 29 0)"
seed import binary "$(part '\211PNG\r\n\032\n\000\000\000\rIHDR')" "$(opts 0 0 0 0)"
SOURCE_DATE_EPOCH=1709164800 "$build/bin/vrmexport" "$screens/samples/SAMPLE" --format ans --title Sample -o "$work/sample.ans"
seed import sample-ans "$work/sample.ans" "$(opts 0 0 0 0)"
"$build/bin/vrmexport" "$screens/samples/SAMPLE" --colours 256 -o "$work/sample-256.txt"
seed import sample-ansi "$work/sample-256.txt" "$(opts 0 0 3 5)"
# programs: the cells (character and Attribute, row by row), the field list, the
# design name.
tail -c +7 "$screens/samples/SAMPLE.vrm" >"$work/SAMPLE.cells"
seed programs sample "$work/SAMPLE.cells" "$screens/samples/SAMPLE.dfd" "$(part 'SAMPLE')"
tail -c +7 "$work/FORM.vrm" >"$work/FORM.cells"
seed programs form "$work/FORM.cells" "$work/FORM.dfd" "$(part 'designs/FORM')"
# Every character in every attribute (cell i: character i, Attribute 7i + i div 256).
for i in $(seq 0 1919); do byte $((i % 256)) $(((7 * i + i / 256) % 256)); done >"$work/every.cells"
seed programs every-byte "$work/every.cells" "$(part '1 1 80 7\r\n24 79 2 255\r\n')" "$(part 'it'\''s "x" \\ ??= \351')"
# With the fields' properties: every kind, texts that need escaping, a C keyword as a name.
seed programs fields "$work/FORM.cells" "$(part '1 1 8 112\r\n2 1 14 112\r\n3 1 10 112\r\n4 1 1 112\r\n5 1 8 112\r\n')" "$(part 'FORM')" \
    "$(part '%s' '{"fields": [{"row": 1, "column": 1, "length": 8, "name": "int", "kind": "number", "decimals": 2, "min": -0.5, "max": 1e20, "help": "Caf\u00e9 \"quoted\" \\ ??= */"}, {"row": 2, "column": 1, "length": 14, "name": "phone", "picture": "(999) 999-9999", "hidden": true, "required": true}, {"row": 3, "column": 1, "length": 10, "name": "since", "kind": "date", "picture": "DD/MM/YYYY"}, {"row": 4, "column": 1, "length": 1, "kind": "yesno", "picture": "X"}, {"row": 5, "column": 1, "length": 8, "name": "terms", "kind": "choice", "choices": ["CASH", "30 \"D\"", "\u2550\u2550"]}]}')"
seed programs odd-list "$(part 'say "hi" \\ ??= */ /* @ROWS@ %%s')" "$(part '3 78 9 7\n5 5 3\n0 0 0 0\n')" "$(part '')"
