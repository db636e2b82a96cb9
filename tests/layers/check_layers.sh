#!/usr/bin/env bash
# Checks every #include of the sources under ROOT against the layer table of
# ROOT/docs/ARCHITECTURE.md (or TABLE): a folder may include itself and the folders its
# row names, nothing else. Prints each offending include as FILE:LINE and fails; a
# folder of sources that has no row fails too, and so does a table the check cannot
# read. Usage: check_layers.sh ROOT [TABLE]
set -euo pipefail

root=$(cd "${1:?usage: check_layers.sh ROOT [TABLE]}" && pwd)
table=$(realpath "${2:-$root/docs/ARCHITECTURE.md}")
cd "$root"
failures=0

fail() {
    echo "$1"
    failures=$((failures + 1))
}

trim() {  # trim TEXT: sets `trimmed`
    trimmed=${1#"${1%%[![:space:]]*}"}
    trimmed=${trimmed%"${trimmed##*[![:space:]]}"}
}

# The table under "## Layers", lowest layer first: | `folder/` | what it holds | may
# include |, where the last cell is "—", folder names separated by commas, or "every
# folder in the rows above".
declare -A may_include=()
above=()
read_table() {
    local in_section=0 number=0 text folders includes folder name names list
    while IFS= read -r text; do
        number=$((number + 1))
        if [[ $text == '## '* ]]; then
            [[ $text == '## Layers' ]] && in_section=1 || in_section=0
            continue
        fi
        [[ $in_section == 1 && $text == '|'* ]] || continue
        IFS='|' read -r _ folders _ includes _ <<<"$text"
        [[ $folders == *'`'* ]] || continue  # the heading and the rule under it
        trim "$includes"
        case $trimmed in
        '—') names= ;;
        'every folder in the rows above') names=${above[*]} ;;
        *) read -ra list <<<"${trimmed//,/ }"; names=${list[*]} ;;
        esac
        for name in $names; do
            [[ -v may_include[$name] ]] ||
                fail "${table##*/}:$number: names $name, which has no row above it"
        done
        for folder in $(grep -oE '`[^`/]+/`' <<<"$folders" | tr -d '`/'); do
            may_include[$folder]=$names
            above+=("$folder")
        done
    done <"$table"
    [[ ${#above[@]} -gt 0 ]] || fail "${table##*/}: no layer table under \"## Layers\""
}
read_table

# Sets `target` to the layer folder that an include names, or to nothing for one of
# the including folder's own files or a header from outside the project (the
# system's, or one found through a test's own include folder). An include names a
# folder by its first path component ("screen/canvas.h"), or by a path relative to
# the including file.
included_folder() {  # included_folder FILE INCLUDE
    local path=$2
    target=
    if [[ $2 == ./* || $2 == ../* ]]; then
        path=$(realpath -m --relative-to="$root" "${1%/*}/$2")
    elif [[ -e ${1%/*}/$2 ]]; then
        return  # beside the including file
    fi
    [[ $path == */* && -v may_include[${path%%/*}] ]] && target=${path%%/*}
    return 0
}

for folder in */; do
    folder=${folder%/}
    [[ -e $folder/CMakeCache.txt ]] && continue  # a build tree
    mapfile -t files < <(find "$folder" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) | sort)
    [[ ${#files[@]} -eq 0 ]] && continue
    if [[ ! -v may_include[$folder] ]]; then
        fail "$folder/: sources in a folder that has no row in the layer table (add one to ${table##*/})"
        continue
    fi
    allowed=" $folder ${may_include[$folder]} "
    while IFS=: read -r file line include; do
        included_folder "$file" "$include"
        [[ -z $target || $allowed == *" $target "* ]] && continue
        fail "$file:$line: includes \"$include\", but $folder/ may include ${may_include[$folder]:+only }${may_include[$folder]:-no other folder}"
    done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' "${files[@]}" |
             sed -E 's/^([^:]+):([0-9]+):[^<"]*[<"]([^>"]+)[>"].*/\1:\2:\3/')
done

exit $((failures > 0))
