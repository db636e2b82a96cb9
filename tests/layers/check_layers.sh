#!/usr/bin/env bash
# Checks every #include of the sources under ROOT against the layers: a folder may
# include itself and the folders its row of the table names, nothing else. Prints
# each offending include as FILE:LINE and fails; a folder of sources that has no row
# fails too. Usage: check_layers.sh ROOT
set -euo pipefail

# Lowest layer first. An include names a folder by its first path component
# ("screen/canvas.h"), or by a path relative to the including file.
declare -A may_include=(
    [pc]=""
    [host]="pc"
    [screen]="pc"
    [screenfiles]="screen pc"
    [dbase]="screenfiles screen pc"
    [painter]="dbase screenfiles screen host pc"
    [formrun]="screenfiles screen host pc"
    [vrmconv]="host pc"
    [export]="screenfiles screen host pc"
    [import]="screenfiles screen pc"
    [tools]="export painter screenfiles screen host pc"
    [fuzz]="tools import export vrmconv formrun painter dbase screenfiles screen host pc"
    [tests]="fuzz tools import export vrmconv formrun painter dbase screenfiles screen host pc"
    [bench]="tests fuzz tools import export vrmconv formrun painter dbase screenfiles screen host pc"
)

root=$(cd "${1:?usage: check_layers.sh ROOT}" && pwd)
cd "$root"
failures=0

fail() {
    echo "$1"
    failures=$((failures + 1))
}

# Sets `target` to the layer folder that an include names, or to nothing for one of
# the including folder's own files or a header from outside the project (the
# system's, or one found through a test's own include folder).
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
        fail "$folder/: sources in a folder that has no row in the layer table (add one to ${BASH_SOURCE[0]##*/})"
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
