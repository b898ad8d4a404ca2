#!/usr/bin/env bash
# Installs what building and playing need when something is missing, builds the player and its
# tools, writes the sample project when needed and plays it (or the project folder given, a
# relative path taken from the folder the command was run in).
set -euo pipefail
project=""
if [ $# -ge 1 ]; then
  case "$1" in
    /*) project="$1" ;;
    *) project="$PWD/$1" ;;
  esac
fi
cd "$(dirname "$0")"
./scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD"
# A build folder configured before (by this script, or by hand with any generator and options) is
# not configured again: its build runs CMake again itself when a CMake file changed. It is when
# its list of targets, which a complete configure writes, lacks the player's: its first configure
# failed, or it was configured before that target existed. A new one is configured for the player
# and its tools only.
if ! grep -qs '/CMakeFiles/player\.dir$' build/CMakeFiles/TargetDirectories.txt; then
  if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build > /dev/null
  else
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOKE_TESTS=OFF -DVARNOKE_BENCH=OFF > /dev/null
  fi
fi
cmake --build build -j "$(nproc)" --target player

if [ -z "$project" ]; then
  project="$PWD/build/sample"
  # A newer generator writes the game's own files again; the player's files stay as they are
  # (the tool's list of what it wrote is as old as its last complete write).
  if [ ! -f "$project/.sample-files" ] || [ build/tools/varnoke-sample -nt "$project/.sample-files" ]; then
    build/tools/varnoke-sample "$project"
  fi
fi
exec build/app/varnoke "$project"
