#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample project when needed and plays it
# (or the project folder given).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOKE_TESTS=OFF -DVARNOKE_BENCH=OFF > /dev/null
cmake --build build

if [ $# -ge 1 ]; then
  project="$1"
else
  project="build/sample"
  # A newer generator writes the sample again.
  if [ ! -f "$project/.written" ] || [ build/tools/varnoke-sample -nt "$project/.written" ]; then
    rm -rf "$project"
    build/tools/varnoke-sample "$project"
    touch "$project/.written"
  fi
fi
exec build/app/varnoke "$project"
