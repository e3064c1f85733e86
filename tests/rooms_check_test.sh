#!/usr/bin/env bash
# Tests rooms_check.sh on small fixture trees: a clean tree passes, and each planted fault fails
# the check with a line naming the wrong file.
# Usage: rooms_check_test.sh; prints each case that went wrong and fails.
set -u
checker="$(cd "$(dirname "$0")" && pwd)/rooms_check.sh"
top=$(mktemp -d) || exit 2
trap 'rm -rf "$top"' EXIT

# A clean tree of a few rooms: kova's, the toolkit's and the editor's, common, kovamsh and a
# web/compat header. results/ and python/ are absent, which is allowed.
cleanTree() {
  local tree=$1
  mkdir -p "$tree"/{common,analysis/run,analysis/elements,analysis/program,toolkit/font} \
           "$tree"/{toolkit/demo,input/model,gmsh,web/compat}
  printf '#pragma once\n#include <string>\n' >"$tree/common/names.h"
  printf '#include "common/names.h"\n' >"$tree/common/names.cpp"
  printf '#pragma once\n#include "common/names.h"\n' >"$tree/analysis/run/state.h"
  printf '#include "analysis/run/state.h"\n#include <vector>\n' >"$tree/analysis/elements/truss.cpp"
  printf '#pragma once\n' >"$tree/analysis/elements/truss.h"
  printf '#include "analysis/elements/truss.h"\n#include "common/names.h"\n' \
    >"$tree/analysis/program/driver.cpp"
  printf '#pragma once\n' >"$tree/analysis/program/driver.h"
  printf '#pragma once\n' >"$tree/toolkit/font/font.h"
  printf '#include "toolkit/font/font.h"\n' >"$tree/toolkit/demo/demo.cpp"
  printf '#include "toolkit/font/font.h"\n  #  include "common/names.h"\n' \
    >"$tree/input/model/store.cpp"
  printf '#include "common/names.h"\n#include "gmsh.h"\n' >"$tree/gmsh/reader.cpp"
  printf '#pragma once\n#include <bit>\n' >"$tree/web/compat/libcxx13.h"
  # Not C++: never checked, wherever it stands.
  printf 'add_library(kova)\n' >"$tree/analysis/CMakeLists.txt"
}

# Each case: what it plants | the file it writes | that file's text | the folders to check
# (all when empty) | pass or fail | a line the report must hold.
cases=(
  'clean tree||||pass|every file in its room, every include downwards'
  'upward include in kova|analysis/elements/truss.cpp|#include "analysis/program/driver.h"||fail|analysis/elements/truss.cpp: includes analysis/program/driver.h from analysis/program, which analysis/elements may not include'
  'include across programs|gmsh/reader.cpp|#include "analysis/run/state.h"||fail|gmsh/reader.cpp: includes analysis/run/state.h from analysis/run, which gmsh may not include'
  'common including above it|common/names.cpp|#include "toolkit/font/font.h"||fail|common/names.cpp: includes toolkit/font/font.h from toolkit/font, which common may not include'
  'file directly in analysis/|analysis/loose.cpp|#include "common/names.h"||fail|analysis/loose.cpp: stands in no room'
  'file in a folder under a flat room|gmsh/extra/mesh.h|#pragma once||fail|gmsh/extra/mesh.h: stands in no room'
  'include of a file in no room|input/model/store.cpp|#include "analysis/driver.h"||fail|input/model/store.cpp: includes analysis/driver.h, which stands in no room'
  'editor including the demo|input/model/store.cpp|#include "toolkit/demo/demo.h"||fail|input/model/store.cpp: includes toolkit/demo/demo.h from toolkit/demo, which input/model may not include'
  'indented include upwards|toolkit/font/font.h|  # include "input/model/store.h"||fail|toolkit/font/font.h: includes input/model/store.h from input/model, which toolkit/font may not include'
  'system include of a higher room|common/names.cpp|#include <analysis/program/driver.h>||pass|every file in its room, every include downwards'
  'fault outside the folders checked|gmsh/reader.cpp|#include "analysis/run/state.h"|analysis toolkit|pass|every file in its room, every include downwards'
  'fault inside the folders checked|gmsh/reader.cpp|#include "analysis/run/state.h"|gmsh|fail|gmsh/reader.cpp: includes analysis/run/state.h'
)

failures=0
for i in "${!cases[@]}"; do
  IFS='|' read -r what file text folders expected line <<<"${cases[$i]}"
  tree="$top/case$i"
  cleanTree "$tree"
  if [ -n "$file" ]; then
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$text" >>"$tree/$file"
  fi
  # shellcheck disable=SC2086  # the folders are words
  report=$(bash "$checker" "$tree" $folders)
  status=$?
  outcome=pass
  [ "$status" -eq 0 ] || outcome=fail
  # A failing report holds the one planted fault and no all-clear; a passing one the all-clear.
  if [ "$outcome" != "$expected" ] || [ "$(wc -l <<<"$report")" -ne 1 ] ||
     ! grep -qF -- "$line" <<<"$report"; then
    echo "$what: expected $expected with the one line"
    echo "  $line"
    echo "got $outcome (status $status) with:"
    sed 's/^/  /' <<<"$report"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "${#cases[@]} cases as expected"
[ "$failures" -eq 0 ]
