#!/usr/bin/env bash
# Starts the game's window and ends it (by its pid) the moment its first frame's line reaches
# the frame-times file, so that timing this script as a whole process times the start to the
# first frame. Wants a display (DISPLAY; Xvfb will do).
#   bench/first_frame.sh BUILD/featherlight [DATA_DIR]
# Time it with anything that times a process, in turns with the build it is compared against.
set -u
bin=$1
data=${2:-$(mktemp -d /tmp/fl-first-frame-data.XXXXXX)}
times=$(mktemp /tmp/fl-first-frame.XXXXXX)
"$bin" --data-dir "$data" --frame-times "$times" >/dev/null 2>&1 &
pid=$!
line=
for _ in $(seq 20000); do
  { read -r _; read -r line; } < "$times" 2>/dev/null
  [ -n "$line" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.002
done
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
rm -f "$times"
[ -n "$line" ] && echo "first frame: $line"
