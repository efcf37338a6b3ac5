#!/usr/bin/env bash
# Builds everything (benchmarks included), runs every test under
# AddressSanitizer and UndefinedBehaviorSanitizer, then starts the released
# program headless and in a window on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENBROOK_TESTS=ON -DQUENBROOK_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENBROOK_SANITIZE=ON -DQUENBROOK_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300
  build/release/app/quenbrook --headless --data-dir "$(mktemp -d)" --seconds 10 --screenshot "$(mktemp -d)/headless.png"
)
# The window back end opens and draws on a desktop.
SDL_AUDIODRIVER=dummy xvfb-run -a build/release/app/quenbrook --data-dir "$(mktemp -d)" --seconds 3
echo "quenbrook: headless and window runs passed"
