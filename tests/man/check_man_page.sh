#!/usr/bin/env bash
# Formats a manual page as man shows it on an 80-column terminal and fails on every
# warning of man or groff, on a page without NAME, SYNOPSIS and DESCRIPTION, and on
# one whose NAME does not begin with its own name (the file name without .1 or .5).
# Usage: check_man_page.sh PAGE
set -euo pipefail
page=${1:?usage: check_man_page.sh PAGE}
name=$(basename "$page")
name=${name%.*}
export LC_ALL=C.UTF-8 MANWIDTH=80
warnings=$(man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null) || true
if [[ -n $warnings ]]; then
    echo "$page: warnings:"
    echo "$warnings"
    exit 1
fi
text=$(man -E UTF-8 -l "$page" 2>/dev/null)
# man(7) pages show a hyphen there, mdoc(7) pages a dash.
if ! grep -Eq "^ +$name (-|‐|–|—) " <<<"$text"; then
    echo "$page: its NAME section does not begin with \"$name - \""
    exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION; do
    grep -qx "$section" <<<"$text" || { echo "$page: no $section section"; exit 1; }
done
