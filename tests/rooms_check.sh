#!/usr/bin/env bash
# Checks the rooms of the source tree: every C++ file stands in one room, and each room includes
# only the rooms the table below allows it, that is itself and the rooms below it. The programs
# stand beside each other, so the order is a table per room rather than one line.
# Usage: rooms_check.sh SOURCE_DIR [FOLDER...]; with folders (such as `input toolkit`) only the
# files under them are checked. Prints each wrong file or include and fails.
set -u

# The toolkit's rooms that programs build on (its demo is a program of its own), and kova's.
toolkit="toolkit/font toolkit/platform toolkit/interaction"
analysis="analysis/run analysis/reading analysis/elements analysis/solvers analysis/results
          analysis/program"

# Each room, bottom up, and the rooms it may include. A room is a folder; its files stand
# directly in it. A room whose folder does not exist yet simply has no files.
declare -A may_include=(
  [common]="common"

  [analysis/run]="common analysis/run"
  [analysis/reading]="common analysis/run analysis/reading"
  [analysis/elements]="common analysis/run analysis/reading analysis/elements"
  [analysis/solvers]="common analysis/run analysis/reading analysis/elements analysis/solvers"
  [analysis/results]="common analysis/run analysis/reading analysis/elements analysis/solvers
                      analysis/results"
  [analysis/program]="common $analysis"

  [results]="common results"

  [toolkit/font]="common toolkit/font"
  [toolkit/platform]="common toolkit/font toolkit/platform"
  [toolkit/interaction]="common toolkit/font toolkit/platform toolkit/interaction"
  [toolkit/demo]="common $toolkit toolkit/demo"

  [input/model]="common $toolkit input/model"
  [input/editing]="common $toolkit input/model input/editing"
  [input/screen]="common $toolkit input/model input/editing input/screen"
  [input/commands]="common $toolkit input/model input/editing input/screen input/commands"
  [input/program]="common $toolkit input/model input/editing input/screen input/commands
                   input/program"

  [output]="common results $toolkit output"
  [vtk]="common results vtk"
  [gmsh]="common gmsh"
  [ccx]="common ccx"
  [web]="common $toolkit web"
  [web/compat]="web/compat"
  [python]="common $analysis results python"
)

cd "${1:-.}" || exit 2
shift

# Each allowed pair "room included-room", and the top folders of the rooms: only includes of
# paths under one of them count.
declare -A allows is_top
for room in "${!may_include[@]}"; do
  for allowed in ${may_include[$room]}; do allows[$room $allowed]=1; done
  is_top[${room%%/*}]=1
done

# The files to check: those under the folders named, or the whole tree's.
if [ $# -gt 0 ]; then wanted=("$@"); else wanted=("${!is_top[@]}"); fi
folders=()
for folder in "${wanted[@]}"; do [ -d "$folder" ] && folders+=("$folder"); done
files=()
if [ ${#folders[@]} -gt 0 ]; then
  mapfile -t files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o \
                       -name '*.c' -o -name '*.cc' -o -name '*.hpp' \) | sort)
fi

# The room of a path is its folder, when that folder is a room.
faults=0
declare -A room_of
for file in "${files[@]}"; do
  folder=${file%/*}
  if [ "$folder" != "$file" ] && [ -n "${may_include[$folder]+x}" ]; then
    room_of[$file]=$folder
  else
    echo "$file: stands in no room"
    faults=$((faults + 1))
  fi
done

# Every quoted include of a file that stands in a room, as "file included" (one grep for all).
while read -r file included; do
  own=${room_of[$file]-}
  [ -n "$own" ] || continue
  [ -n "${is_top[${included%%/*}]+x}" ] && [ "${included#*/}" != "$included" ] || continue
  target=${included%/*}
  if [ -z "${may_include[$target]+x}" ]; then
    echo "$file: includes $included, which stands in no room"
    faults=$((faults + 1))
  elif [ -z "${allows[$own $target]+x}" ]; then
    echo "$file: includes $included from $target, which $own may not include"
    faults=$((faults + 1))
  fi
done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null "${files[@]}" |
         sed -E 's/^([^:]*):[^"]*"([^"]*)".*/\1 \2/')

[ "$faults" -eq 0 ] && echo "every file in its room, every include downwards"
[ "$faults" -eq 0 ]
