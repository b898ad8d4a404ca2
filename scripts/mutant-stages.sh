#!/usr/bin/env bash
# Plays mutated sample stages headless and sorts how each run ended:
#
#   scripts/mutant-stages.sh BUILD_DIR COUNT [FRAMES] [SEED] [KEEP_DIR]
#
# Each mutant is a sample stage with a few random bytes changed or nudged, an edge value (0, -1, 1, 0x7fff,
# 0x8000, 0x7fffffff, 0x80000000, 4000) written over a 32-bit field, or its tail cut off,
# played FRAMES frames (300) with busy scripted keys and a 60 s limit. The same SEED makes the
# same mutants. Prints one count per ending:
#   played     the run ended normally;
#   refused    the run failed with a message of the program's on standard error;
#   silent     the run failed without one;
#   sanitizer  a sanitizer reported;
#   timeout    the run took more than 60 s.
# The stages of the last three, with their standard error, go to KEEP_DIR for review.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR COUNT [FRAMES] [SEED] [KEEP_DIR]}" && pwd)
count=${2:?usage: $0 BUILD_DIR COUNT [FRAMES] [SEED] [KEEP_DIR]}
frames=${3:-300}
seed=${4:-1}
keep=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/tools/varnoke-sample" "$work/game" > /dev/null
cp -r "$work/game/default" "$work/game/data"
{
  echo "20 right"
  for ((f = 40; f < frames; f += 24)); do
    case $(((f / 24) % 6)) in
      0) echo "$f right b1" ;; 1) echo "$f right b2" ;; 2) echo "$f left b3" ;;
      3) echo "$f down b4" ;; 4) echo "$f up b5" ;; 5) echo "$f left" ;;
    esac
    echo "$((f + 8)) b1"
    echo "$((f + 12))"
  done
} > "$work/keys"
mapfile -t stages < <(ls "$work/game/data/stg4/"*)

# Writes mutant I of the run to $2.
mutate() {
  local i=$1 out=$2
  RANDOM=$((seed * 100003 + i))
  local source=${stages[$((RANDOM % ${#stages[@]}))]}
  cp "$source" "$out"
  local size
  size=$(stat -c %s "$out")
  # Little-endian, as the file holds them.
  local edges=('\x00\x00\x00\x00' '\xff\xff\xff\xff' '\x01\x00\x00\x00' '\xff\x7f\x00\x00' '\x00\x80\x00\x00'
    '\xff\xff\xff\x7f' '\x00\x00\x00\x80' '\xa0\x0f\x00\x00')
  case $((RANDOM % 20)) in
    0 | 1 | 2 | 3 | 4 | 5) # a few random bytes
      for ((n = 1 + RANDOM % 8; n > 0; n--)); do
        local at=$(((RANDOM * 32768 + RANDOM) % size))
        printf "\\x$(printf %02x $((RANDOM % 256)))" | dd of="$out" bs=1 seek="$at" conv=notrunc status=none
      done ;;
    6 | 7 | 8 | 9 | 10 | 11) # a few bytes nudged by a little, as an author's slip would
      for ((n = 1 + RANDOM % 4; n > 0; n--)); do
        local at=$(((RANDOM * 32768 + RANDOM) % size))
        local byte
        byte=$(od -An -tu1 -j "$at" -N1 "$out" | tr -d ' ')
        byte=$(((byte + RANDOM % 7 - 3 + 256) % 256))
        printf "\\x$(printf %02x "$byte")" | dd of="$out" bs=1 seek="$at" conv=notrunc status=none
      done ;;
    12 | 13 | 14 | 15) # an edge value over a field of the header
      local at=$(((RANDOM % 512) * 4 % size))
      printf "${edges[$((RANDOM % ${#edges[@]}))]}" | dd of="$out" bs=1 seek="$at" conv=notrunc status=none ;;
    16 | 17 | 18) # an edge value anywhere
      local at=$((((RANDOM * 32768 + RANDOM) % size) & ~3))
      printf "${edges[$((RANDOM % ${#edges[@]}))]}" | dd of="$out" bs=1 seek="$at" conv=notrunc status=none ;;
    19) # the tail cut off
      truncate -s $(((RANDOM * 32768 + RANDOM) % size)) "$out" ;;
  esac
}

run_one() {
  local i=$1 dir="$work/m/$1"
  mkdir -p "$dir"
  mutate "$i" "$dir/Mutant.stg4_001"
  local code=0
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VARNOKE_MSGBOX=ok \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout -k 5 60 "$build/tools/varnoke-run" "$work/game" "$dir/Mutant.stg4_001" --frames "$frames" \
    --keys "$work/keys" --seed 7 > /dev/null 2> "$dir/stderr" || code=$?
  local ending=played
  if grep -qE 'Sanitizer|runtime error' "$dir/stderr"; then ending=sanitizer
  elif [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then ending=timeout
  elif [ "$code" -ne 0 ]; then
    # The run's own lines name the stage that cannot be loaded; a message of the program's is
    # marked by its kind.
    if grep -q '^\[' "$dir/stderr"; then ending=refused; else ending=silent; fi
  fi
  echo "$ending" > "$dir/ending"
  if [ -n "$keep" ] && [[ $ending =~ ^(silent|sanitizer|timeout)$ ]]; then
    mkdir -p "$keep/$i"
    cp "$dir/Mutant.stg4_001" "$dir/stderr" "$keep/$i/"
  fi
  rm -f "$dir/Mutant.stg4_001"
}
export -f mutate run_one
export work build frames seed keep
export stages_list="${stages[*]}"

seq 1 "$count" | xargs -P "$(nproc)" -I{} bash -c 'stages=($stages_list); run_one {}'
for ending in played refused silent sanitizer timeout; do
  echo "$ending $(cat "$work"/m/*/ending | grep -cx "$ending" || true)"
done
