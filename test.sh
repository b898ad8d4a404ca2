#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test. The program is optimised (-O1) with debug information, so that the tests see what
# an optimised build does; asserts stay on. A compiler warning in the project's own files fails
# the build, so that none comes back.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --tests

jobs=$(nproc)
# Worktrees and clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DVARNOKE_SANITIZE=ON -DVARNOKE_WERROR=ON > /dev/null
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
ctest --output-on-failure -j "$jobs" --timeout 600
