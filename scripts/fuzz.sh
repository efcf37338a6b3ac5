#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for a
# short while over seeds from fuzz/corpus/ and data/. Usage:
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# A crash, a leak-free sanitizer report or an input slower than the time-out
# stops the run with the input kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(deck_line deck_list setting_record saved_match event_list remote_values bundle)
jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUENBROOK_FUZZ=ON -DQUENBROOK_TESTS=OFF -DQUENBROOK_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" $(printf -- '--target fuzz_%s ' "${targets[@]}")

# Seeds: the committed ones, then what data/ ships for each kind of input.
seeds() {
  case "$1" in
    deck_list) echo data/decks/t_config.json data/host/quenbrook/Data/*.json ;;
    event_list) echo data/host/quenbrook/EventsInfo.json data/host/quenbrook/Data/*.json ;;
    remote_values) echo data/remote_config.json data/host/remote_config.json ;;
    bundle) find data/host -path '*/Assets/*' -type f ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build/fuzz/artifacts
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$t" ] && cp fuzz/corpus/"$t"/* "$corpus"/
  for f in $(seeds "$t"); do cp "$f" "$corpus/data-$(basename "$(dirname "$f")")-$(basename "$f")"; done
  echo "fuzz_$t: ${seconds}s"
  log=build/fuzz/artifacts/$t.log
  if ! build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2560 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$t-" "$corpus" >"$log" 2>&1; then
    grep -v "^#" "$log" | tail -40
    echo "fuzz_$t found a fault; the input is in build/fuzz/artifacts/"
    exit 1
  fi
  grep -E "^(Done|stat::number_of_executed_units)" "$log" || true
done
echo "fuzz: every target ran ${seconds}s without a fault"
