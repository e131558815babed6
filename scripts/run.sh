#!/usr/bin/env bash
# Installs what is missing, builds, and shows the whole show: in a window where there is a
# display, otherwise rendered to a video file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # What play says is kept in build/play.log. It ends with status 1 and says "no display" when
  # the display it was given shows nothing; render then. Play runs as a child so that a
  # SIGINT or SIGTERM sent to this script reaches it too and it stops cleanly.
  set +e
  build/retrace play "$@" 2> >(trap '' INT TERM; tee build/play.log >&2) &
  play=$!
  trap 'kill -INT "$play" 2>/dev/null' INT
  trap 'kill -TERM "$play" 2>/dev/null' TERM
  while :; do
    wait "$play"
    status=$?
    kill -0 "$play" 2>/dev/null || break
  done
  wait 2>/dev/null  # the log's tee
  set -e
  if [ "$status" -ne 1 ] || ! grep -q "no display" build/play.log; then exit "$status"; fi
fi
out=${RETRACE_OUT:-build/retrace.mp4}
build/retrace render --out "$out" "$@"
echo "No display: the show was rendered to $out"
