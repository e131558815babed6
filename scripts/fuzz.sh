#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs their CTest entries: each
# fuzzer replays its seeds and its regression inputs, then makes a fixed number of mutations
# from seed 1. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_packages.sh clang libclang-rt-14-dev

# Warnings are the main build's gate (scripts/setup.sh); this build is for what the code does.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRETRACE_FUZZ=ON -DRETRACE_WERROR=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzzers
ctest --test-dir build-fuzz --output-on-failure -j "$(nproc)" -L fuzz
