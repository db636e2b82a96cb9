#!/usr/bin/env bash
# Installs the build into a fresh prefix and opens every page of docs/man there with
# man, as a user would after `cmake --install`: the page is found by its name alone.
# Usage: check_installed.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=${1:?usage: check_installed.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: check_installed.sh BUILD_DIR SOURCE_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
export MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 MANWIDTH=80
pages=("$source"/docs/man/*.[15])
[[ -e ${pages[0]} ]] || { echo "no pages in $source/docs/man"; exit 1; }
for page in "${pages[@]}"; do
    name=$(basename "$page")
    section=${name##*.}
    name=${name%.*}
    found=$(man -w "$section" "$name")
    [[ $found == "$prefix/share/man/man$section/$name.$section"* ]] || { echo "man -w $section $name: $found"; exit 1; }
    man "$section" "$name" 2>/dev/null | grep -q "^NAME" || { echo "man $section $name shows no page"; exit 1; }
    cmp -s "$page" "$found" || { echo "$found differs from $page"; exit 1; }
done
echo "${#pages[@]} pages installed and opened by name"
