#!/usr/bin/env bash
# Builds everything (benchmarks included), runs every test under
# AddressSanitizer and UndefinedBehaviorSanitizer, starts the released
# program headless (checking that it boots to its first scene) and runs each
# fuzz target briefly, then starts it in a window on a virtual X server.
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
  # The headless boot must reach its first scene, not only exit cleanly.
  smoke=$(mktemp -d)
  build/release/app/quenbrook --headless --data-dir "$smoke" --seconds 10 --screenshot "$smoke/headless.png"
  grep -q "Headless run ended on scene Homepage" "$smoke/quenbrook.log" ||
    { echo "headless boot did not reach its first scene"; exit 1; }
  [ -s "$smoke/headless.png" ] || { echo "headless run wrote no screenshot"; exit 1; }
)
# A short run of every fuzz target (clang's libFuzzer).
bash scripts/fuzz.sh 25
# The window back end opens and draws on a desktop.
SDL_AUDIODRIVER=dummy xvfb-run -a build/release/app/quenbrook --data-dir "$(mktemp -d)" --seconds 3
echo "quenbrook: headless and window runs passed"
