#!/usr/bin/env bash
# Plays every stage of the sample project headless with busy scripted input and prints one line
# per stage: the SHA-256 of its full trace and the stage's name. Two builds, or a build before and
# after a change, play the same when their lines are equal.
#   scripts/sample-traces.sh BUILD_DIR [FRAMES] [TRACE_DIR]
# TRACE_DIR, when given, keeps each stage's trace for a diff.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [FRAMES] [TRACE_DIR]}" && pwd)
frames=${2:-1800}
keep=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/tools/varnoke-sample" "$work/game" > /dev/null
cp -r "$work/game/default" "$work/game/data"
# Every key in turn, in bursts: walking, jumping, shooting, the menus a stage may open.
{
  echo "175 right"
  for ((f = 200; f < frames; f += 60)); do
    case $(((f / 60) % 6)) in
      0) echo "$f right b1" ;; 1) echo "$f right b2" ;; 2) echo "$f left b3" ;;
      3) echo "$f down b4" ;; 4) echo "$f up b5" ;; 5) echo "$f right" ;;
    esac
    echo "$((f + 20)) b1"
    echo "$((f + 30))"
  done
} > "$work/keys"
[ -n "$keep" ] && mkdir -p "$keep"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VARNOKE_MSGBOX=ok
for file in "$work/game/data/stg4/"*; do
  name=$(basename "$file")
  stage="${file%_*}"
  "$build/tools/varnoke-run" "$work/game" "$stage" --frames "$frames" --keys "$work/keys" --seed 7 \
    --trace-all --trace "$work/trace" 2> /dev/null || echo "exit $? $name" >&2
  [ -n "$keep" ] && cp "$work/trace" "$keep/${name%_*}.jsonl"
  echo "$(sha256sum < "$work/trace" | cut -c1-16) ${name%_*}"
done
