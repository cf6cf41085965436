#!/bin/sh
# Runs a fuzz program with an empty data folder as the user's and fails when anything appears in it.
# Usage: untouched_data_folder.sh PROGRAM ARGS...
d=$(mktemp -d) || exit 2
mkdir "$d/streettuner"  # the game's folder exists, as on any machine that has played
XDG_DATA_HOME="$d" HOME="$d" "$@"
r=$?
if [ $r -eq 0 ] && [ -n "$(find "$d" -mindepth 1 ! -path "$d/streettuner")" ]; then
  echo "the fuzz program wrote into the data folder:" >&2
  find "$d" >&2
  r=1
fi
rm -rf "$d"
exit $r
