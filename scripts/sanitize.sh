#!/usr/bin/env bash
# Builds the whole project with the address and undefined-behaviour sanitizers into
# build-asan and runs every test there. Installs what is missing first.
# RETRACE_SANITIZE_TYPE=Debug gives a build without optimisation (slower to run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_packages.sh clang libclang-rt-14-dev

# Warnings are the main build's gate (scripts/setup.sh); this build is for what the code does.
cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE="${RETRACE_SANITIZE_TYPE:-RelWithDebInfo}" -DRETRACE_SANITIZE=ON -DRETRACE_WERROR=OFF >/dev/null
cmake --build build-asan -j "$(nproc)"
# Any report of either sanitizer fails the test it comes from.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 600
