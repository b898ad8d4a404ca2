#!/usr/bin/env bash
# Starts the program at the title of the sample project (or of the project named) in a real X
# window under Xvfb, and prints each thread's share of one processor over a span of time, from
# the thread's own processor time in /proc (so the figures do not depend on what else the
# machine runs). With --play, a stage of the project (a file name in data/stg4, the first one
# when empty) is played as the editor's test play instead, with no key pressed.
#   scripts/idle-cpu.sh [--play STAGE] BUILD_DIR [SECONDS] [PROJECT_DIR]
set -euo pipefail
play=""
if [ "${1:-}" = "--play" ]; then
  play=${2-}
  [ -n "$play" ] || play="-"
  shift 2
fi
build=$(cd "${1:?usage: $0 [--play STAGE] BUILD_DIR [SECONDS] [PROJECT_DIR]}" && pwd)
seconds=${2:-20}
project=${3:-}
command -v xvfb-run > /dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "$project" ]; then
  "$build/tools/varnoke-sample" "$work/game" > /dev/null
  cp -r "$work/game/default" "$work/game/data"
  project="$work/game"
fi

what="at the title"
args=("$project")
if [ -n "$play" ]; then
  [ "$play" = "-" ] && play=$(ls "$project/data/stg4" | head -n 1)
  what="playing $play"
  args=(--test-play "$project/data/stg4/$play" "$project")
fi

# Each thread's name and processor time in clock ticks (user + system), one line per thread.
ticks() {
  for stat in /proc/"$1"/task/*/stat; do
    tid=${stat%/stat}
    tid=${tid##*/}
    name=$(cat "/proc/$1/task/$tid/comm" 2> /dev/null) || continue
    rest=$(sed 's/^.*) //' "$stat" 2> /dev/null) || continue
    # After the name: state is field 1, utime field 12, stime field 13.
    echo "$tid $name $(echo "$rest" | awk '{print $12 + $13}')"
  done
}

# The program writes its process id first, so that only it is ended.
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" sh -c 'echo $$ > "$0"; exec "$@"' "$work/pid" \
  env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VARNOKE_MSGBOX=ok "$build/app/varnoke" "${args[@]}" \
  > "$work/out" 2>&1 &
for _ in $(seq 100); do [ -s "$work/pid" ] && break; sleep 0.1; done
pid=$(cat "$work/pid")
# Start-up and the title's fade-in first.
sleep 3
kill -0 "$pid" 2> /dev/null || { echo "the program ended early:" >&2; cat "$work/out" >&2; exit 1; }
ticks "$pid" > "$work/before"
sleep "$seconds"
ticks "$pid" > "$work/after"
hz=$(getconf CLK_TCK)
echo "share of one processor over ${seconds} s $what (tid name %):"
awk -v hz="$hz" -v s="$seconds" -v main="$pid" '
  NR == FNR { before[$1] = $3; next }
  {
    used = $3 - before[$1]
    total += used
    name = $1 == main ? "ui(main)" : $2
    printf "%8d %-16s %6.1f\n", $1, name, 100 * used / (hz * s)
  }
  END { printf "%8s %-16s %6.1f\n", "", "all threads", 100 * total / (hz * s) }
' "$work/before" "$work/after"
