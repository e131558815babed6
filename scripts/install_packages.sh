#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. Extra package names given
# as arguments are installed too (the sanitizer and fuzz builds add clang).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libxmp-dev libpng-dev libsoxr-dev ffmpeg
          xvfb xauth "$@")  # a real X server for the tests that open play's window
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
