#!/usr/bin/env bash
# Checks the rooms of input/ and toolkit/: every source file stands in one room, and a room
# includes only itself and the rooms below it (toolkit/ as a whole stands below input/).
# Usage: rooms_check.sh SOURCE_DIR; prints each wrong file or include and fails.
set -u
cd "${1:-.}" || exit 2

# The rooms from the bottom up; a file's rank is its room's place in this list.
rooms=(common toolkit/font toolkit/platform toolkit/interaction toolkit/demo
       input/model input/editing input/screen input/commands input/program)
declare -A rank
for i in "${!rooms[@]}"; do rank[${rooms[$i]}]=$i; done

room_of() {  # the room of a path such as input/screen/drawing.h, or nothing
  local path=$1 top rest room
  top=${path%%/*}
  if [ "$top" = common ]; then echo common; return; fi
  rest=${path#*/}
  [ "$rest" = "$path" ] && return
  room="$top/${rest%%/*}"
  [ "$room/${rest#*/}" = "$path" ] && [ -n "${rank[$room]+x}" ] && echo "$room"
}

faults=0
while IFS= read -r file; do
  own=$(room_of "$file")
  if [ -z "$own" ]; then
    echo "$file: stands in no room"
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r included; do
    target=$(room_of "$included")
    case "$included" in input/* | toolkit/*) ;; *) continue ;; esac
    if [ -z "$target" ]; then
      echo "$file: includes $included, which stands in no room"
      faults=$((faults + 1))
    elif [ "${rank[$target]}" -gt "${rank[$own]}" ]; then
      echo "$file: includes $included from $target, above its own room $own"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find input toolkit -name '*.cpp' -o -name '*.h' | sort)

[ "$faults" -eq 0 ] && echo "every file in its room, every include downwards"
[ "$faults" -eq 0 ]
