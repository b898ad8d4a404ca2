#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample project when needed and plays it
# (or the project folder given, a relative path taken from the folder the command was run in).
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
# A build folder made before (by this script, or by hand with any generator) keeps its generator
# and options; a new one builds only the player and its tools.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build > /dev/null
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOKE_TESTS=OFF -DVARNOKE_BENCH=OFF > /dev/null
fi
cmake --build build -j "$(nproc)"

if [ -z "$project" ]; then
  project="$PWD/build/sample"
  # A newer generator writes the game's own files again; the player's files stay as they are
  # (the tool's list of what it wrote is as old as its last complete write).
  if [ ! -f "$project/.sample-files" ] || [ build/tools/varnoke-sample -nt "$project/.sample-files" ]; then
    build/tools/varnoke-sample "$project"
  fi
fi
exec build/app/varnoke "$project"
