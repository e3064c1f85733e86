#!/bin/sh
# Every program the build makes runs by name with only the build's bin folder on PATH, as the
# README and the manual tell a new user to set it.
# Usage: bin_folder_check.sh BIN PROGRAM...
bin=$1
shift
status=0
for program in "$@"; do
  if ! version=$(env PATH="$bin:/usr/bin:/bin" "$program" --version 2>&1); then
    echo "$program --version with $bin on PATH failed: $version"
    status=1
  elif [ "${version#"$program "}" = "$version" ]; then
    echo "$program --version with $bin on PATH printed: $version"
    status=1
  fi
done
exit $status
