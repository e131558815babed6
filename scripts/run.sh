#!/usr/bin/env bash
# Installs what is missing, builds, and shows the whole show: in a window where there is a
# display, otherwise rendered to a video file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -x build/retrace ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/retrace play "$@"
  fi
  out=${RETRACE_OUT:-build/retrace.mp4}
  build/retrace render --out "$out" "$@"
  echo "No display: the show was rendered to $out"
else
  echo "The front end is not built yet; running the machine's tests instead."
  ctest --test-dir build --output-on-failure
fi
