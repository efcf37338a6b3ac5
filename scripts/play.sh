#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENBROOK_TESTS=OFF -DQUENBROOK_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)" --target quenbrook
exec build/play/app/quenbrook "$@"
