#!/usr/bin/env bash
# The keys that the painter's help screen, `painter --help` and its manual page name
# are the same: a key named in one of them and not in another fails, and the keys each
# one lacks are listed. Names as the help screen shortens them (Sh-Tab, Alt-Bksp,
# Ctrl-A/D) count as the others spell them.
# Usage: check_keys.sh PAINTER HELP_SCREEN_SOURCE MAN_PAGE
set -euo pipefail
painter=${1:?usage: check_keys.sh PAINTER HELP_SCREEN_SOURCE MAN_PAGE}
screen=${2:?}
page=${3:?}

named='Backspace|Bksp|Tab|Home|End|PgUp|PgDn|Ins|Del|Enter|Esc|F[0-9]+'

# The key names in the text on the standard input, one a line, sorted.
keys() {
    # roff's \- is a hyphen; its font changes split nothing.
    sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' |
        grep -oE "\\b((Alt|Ctrl|Shift|Sh)-([A-Z@]|$named)(/[A-Z])*|$named)\\b" |
        awk -F'[-/]' '
            NF == 1 { print; next }
            { mod = $1 == "Sh" ? "Shift" : $1
              for (i = 2; i <= NF; i++) print mod "-" ($i == "Bksp" ? "Backspace" : $i) }' |
        sed -e 's/^Bksp$/Backspace/' |
        sort -u
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The help screen's text: the rows between "text" and "end".
sed -n '/^text$/,/^end$/p' "$screen" | keys >"$work/help screen"
"$painter" --help | keys >"$work/painter --help"
keys <"$page" >"$work/manual page"

cat "$work"/* | sort -u >"$work/all"
status=0
for source in "help screen" "painter --help" "manual page"; do
    if [[ ! -s $work/$source ]]; then
        echo "$source: no key found"
        status=1
    fi
    missing=$(comm -23 "$work/all" "$work/$source" | tr '\n' ' ')
    if [[ -n $missing ]]; then
        echo "$source lacks: $missing"
        status=1
    fi
done
exit $status
