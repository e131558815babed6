#!/usr/bin/env bash
# Installs what is missing, builds, and shows the whole show: in a window where there is a
# display, otherwise rendered to a video file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # What play says is kept in build/play.log. It ends with status 1 and says "no display" when
  # the display it was given shows nothing; render then. The log's tee outlives a Ctrl-C so
  # that play can still report as it stops.
  exec 3>&1
  set +e
  build/retrace play "$@" 2>&1 >&3 3>&- | (trap '' INT; tee build/play.log >&2)
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 1 ] || ! grep -q "no display" build/play.log; then exit "$status"; fi
fi
out=${RETRACE_OUT:-build/retrace.mp4}
build/retrace render --out "$out" "$@"
echo "No display: the show was rendered to $out"
