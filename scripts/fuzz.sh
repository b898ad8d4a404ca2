#!/usr/bin/env bash
# Fuzzes one harness of fuzz/harness/ with afl++ for SECONDS:
#
#   scripts/fuzz.sh HARNESS SECONDS      (HARNESS: a file name there without .cpp, e.g. Stage)
#
# Builds the harnesses in build-fuzz/ with afl++'s GCC plugin (the program's Shift-JIS literals
# need GCC) and the sanitizers, starts from the seeds that the harness makes, its seeds in the
# sample project and its files in tests/data/fuzz/HARNESS/, and adds what it finds there for review: crash-* and hang-*
# inputs (each a fault to mend, then kept as its reproducer) and cov-* inputs that reach code
# the corpus did not (minimised with afl-cmin). Prints the executions and the findings.
# Several harnesses may run at once; each takes one processor.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh HARNESS SECONDS" >&2
  exit 2
fi
harness=$1
seconds=$2
if [ ! -f "fuzz/harness/$harness.cpp" ]; then
  echo "no harness fuzz/harness/$harness.cpp; there are:" $(cd fuzz/harness && ls *.cpp | sed 's/\.cpp$//') >&2
  exit 2
fi

./scripts/install-deps.sh
if ! command -v afl-fuzz > /dev/null || ! command -v afl-g++-fast > /dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends afl++
fi

build=build-fuzz
mkdir -p "$build"
export CCACHE_BASEDIR="$PWD"
# One build at a time, however many harnesses are fuzzed.
(
  flock 9
  # Debian's plugin refuses a GCC of a later stable update of the same release; the shim lets it
  # load (see the shim).
  preload=""
  if ! echo 'int main() {}' | AFL_QUIET=1 afl-g++-fast -x c++ - -o "$build/plugin-check" > /dev/null 2>&1; then
    gcc -O2 -shared -fPIC scripts/afl-gcc-plugin-shim.c -o "$build/afl-gcc-plugin-shim.so"
    preload="$PWD/$build/afl-gcc-plugin-shim.so"
  fi
  if [ ! -f "$build/build.ninja" ]; then
    LD_PRELOAD=$preload CXX=afl-g++-fast cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVARNOKE_SANITIZE=ON -DVARNOKE_FUZZ=ON -DVARNOKE_TESTS=OFF -DVARNOKE_BENCH=OFF > /dev/null
  fi
  LD_PRELOAD=$preload AFL_QUIET=1 cmake --build "$build" --target "fuzz-$harness" "fuzz-$harness-replay" \
    varnoke-sample > /dev/null
  # Made afresh every time, so that it holds what the sample holds now (a write over an earlier
  # sample would keep its player's files).
  rm -rf "$build/sample"
  "$build/tools/varnoke-sample" "$build/sample" > /dev/null
) 9> "$build/.lock"

target="$PWD/$build/fuzz/fuzz-$harness"
corpus="$PWD/tests/data/fuzz/$harness"
work="$PWD/$build/afl/$harness"
rm -rf "$work"
mkdir -p "$work/in" "$corpus"
# The seeds that the harness makes, and the files, without the large ones that only slow the
# fuzzer down.
"$PWD/$build/fuzz/fuzz-$harness-replay" --seeds "$work/in"
"$PWD/$build/fuzz/fuzz-$harness-replay" --list "$build/sample" "$corpus" | while read -r seed; do
  if [ "$(stat -c %s "$seed")" -le 131072 ]; then cp "$seed" "$work/in/$(sha1sum "$seed" | cut -c1-16)"; fi
done
if [ -z "$(ls -A "$work/in")" ]; then
  echo "no seed of at most 128 KB for $harness" >&2
  exit 1
fi

# Each run of the harness gets a working folder of its own below this one.
export TMPDIR=$(mktemp -d /dev/shm/varnoke-fuzz-XXXXXX 2> /dev/null || mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
# A single allocation over the memory budget is a crash; afl's -t is the time budget.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:malloc_limit_mb=512:allocator_may_return_null=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_QUIET=1
afl-fuzz -i "$work/in" -o "$work/out" -m none -t 5000 -V "$seconds" -- "$target" > "$work/afl.log" 2>&1 || {
  tail -30 "$work/afl.log" >&2
  exit 1
}

stats="$work/out/default/fuzzer_stats"
stat_of() { sed -n "s/^$1 *: *//p" "$stats"; }
keep() {  # keep PREFIX FILE...: copies the files into the corpus under names made from their contents
  local prefix=$1 file
  shift
  for file in "$@"; do
    [ -f "$file" ] || continue
    cp "$file" "$corpus/$prefix-$(sha1sum "$file" | cut -c1-16)"
  done
}
keep crash "$work"/out/default/crashes/id:*
keep hang "$work"/out/default/hangs/id:*
# Inputs with new coverage: the queue minimised, less what the corpus already holds. afl-cmin
# refuses folders under /tmp and /var/tmp (a checkout or a build may well lie there); the folders
# here are this run's own, made by this script.
status=0
if AFL_ALLOW_TMP=1 afl-cmin -i "$work/out/default/queue" -o "$work/min" -t 5000 -m none -- "$target" \
    > "$work/cmin.log" 2>&1; then
  declare -A known=()
  for file in "$work"/in/*; do known[$(sha1sum "$file" | cut -c1-16)]=1; done
  for file in "$work"/min/*; do
    hash=$(sha1sum "$file" | cut -c1-16)
    [ -n "${known[$hash]:-}" ] || cp "$file" "$corpus/cov-$hash"
  done
else
  echo "afl-cmin failed, so no input of new coverage was kept ($work/cmin.log):" >&2
  tail -20 "$work/cmin.log" >&2
  status=1
fi

crashes=$(ls "$corpus" | grep -c '^crash-' || true)
hangs=$(ls "$corpus" | grep -c '^hang-' || true)
echo "$harness: $(stat_of execs_done) executions in $(stat_of run_time) s ($(stat_of execs_per_sec)/s)," \
  "$(stat_of corpus_count) queue entries, $(stat_of saved_crashes) crashes, $(stat_of saved_hangs) hangs," \
  "edges $(stat_of edges_found)/$(stat_of total_edges)"
echo "corpus $corpus: $crashes crash and $hangs hang inputs to review"
exit $status
