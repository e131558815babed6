#!/usr/bin/env bash
# Installs what is missing, builds, and shows the whole show: in a window where there is a
# display, otherwise rendered to a video file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# run_child: the render or play as a child that SIGINT and SIGTERM reach.
source scripts/run_child.sh

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # What play says is kept in build/play.log. It ends with status 1 and says "no display" when
  # the display it was given shows nothing; render then.
  run_child build/retrace play "$@" 2> >(trap '' INT TERM; tee build/play.log >&2)
  wait 2>/dev/null  # the log's tee
  if [ "$status" -ne 1 ] || ! grep -q "no display" build/play.log; then exit "$status"; fi
fi
out=${RETRACE_OUT:-build/retrace.mp4}
run_child build/retrace render --out "$out" "$@"
[ "$status" -eq 0 ] || exit "$status"
echo "No display: the show was rendered to $out"
