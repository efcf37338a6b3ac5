#!/usr/bin/env bash
# What a screen nobody touches costs: CPU share, repaints a second, resident
# memory and threads of the game in a real window under Xvfb, on the home
# screen and on a still table (one card drawn from the stock, so the clock
# runs), read from /proc. The tutorial deal is switched off through a remote
# configuration served on loopback. Run by hand, not by CI:
#
#   bash bench/idle_cost.sh [options] [GAME ...]
#
#   GAME            game binaries to compare (default build/release/app/quenbrook);
#                   with several, their runs interleave and each figure is
#                   also given as a ratio to the first binary's
#   --runs N        runs per binary (default 3; medians are printed)
#   --seconds S     measuring window per screen (default 10)
#   --display :N    X display (default :99): an X server already there is used,
#                   else Xvfb is started on it
#   --peer CMD      also measure another program's CPU and RSS (the same
#                   window); QUENBROOK_PEER is the default
#
# Repaints come from the game's QUENBROOK_FRAME_STATS file (binaries without
# it print "-").
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
seconds=10
display=:99
peer=${QUENBROOK_PEER:-}
games=()
while (($#)); do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --display) display=$2; shift 2 ;;
        --peer) peer=$2; shift 2 ;;
        -h|--help) sed -n 2,20p "$0"; exit 0 ;;
        *) games+=("$1"); shift ;;
    esac
done
((${#games[@]})) || games=("$root/build/release/app/quenbrook")
for tool in Xvfb xdotool python3; do
    command -v $tool >/dev/null || { echo "idle_cost: $tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
if ! DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 800x1400x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=("$!")
fi
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/config"
echo '{"enable_tutorial_mode": false}' >"$work/config/remote.json"
port=$((20000 + $$ % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/config" >/dev/null 2>&1 &
pids+=("$!")
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
field() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
repaints() {  # full + partial repaints so far, or - without a stats file
    [[ -f $1 ]] || { echo -; return; }
    awk '$1 == "full" || $1 == "partial" {n += $2} END {print n + 0}' "$1"
}

# Prints "cpu% repaints/s rssMB threads" over the window for process $1.
measure() {
    local pid=$1 stats=$2 t0 t1 r0 r1 rate
    t0=$(ticks "$pid"); r0=$(repaints "$stats")
    sleep "$seconds"
    t1=$(ticks "$pid"); r1=$(repaints "$stats")
    if [[ $r0 == - || $r1 == - ]]; then rate=-; else rate=$(awk -v a="$r0" -v b="$r1" -v s="$seconds" 'BEGIN {printf "%.2f", (b - a) / s}'); fi
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" -v r="$rate" -v kb="$(field "$pid" VmRSS)" \
        -v th="$(field "$pid" Threads)" 'BEGIN {printf "%.2f %s %.1f %d\n", (b - a) * 100 / hz / s, r, kb / 1024, th}'
}

click() {  # window-relative click at x y (the window is 720 x 1280)
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

# One run of game $1 (index $2): appends "home ..." and "table ..." lines to $work/g$2.
run_game() {
    local game=$1 i=$2 data stats pid win
    data=$(mktemp -d -p "$work")
    stats=$data/frame_stats
    QUENBROOK_FRAME_STATS=$stats "$game" --data-dir "$data/root" --width 720 --height 1280 \
        --remote-config "http://127.0.0.1:$port/remote.json" >"$data/log" 2>&1 &
    pid=$!
    pids+=("$pid")
    win=$(xdotool search --sync --pid "$pid" | tail -1)
    sleep 3
    click "$win" 360 766   # the privacy popup's first button
    sleep 4
    echo "home $(measure "$pid" "$stats")" >>"$work/g$i"
    click "$win" 360 726   # Play
    sleep 6
    click "$win" 668 252   # the stock: a card to the waste, and the clock starts
    sleep 4
    echo "table $(measure "$pid" "$stats")" >>"$work/g$i"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

run_peer() {
    local pid
    # shellcheck disable=SC2086  # the peer command may carry arguments
    $peer >/dev/null 2>&1 &
    pid=$!
    pids+=("$pid")
    sleep 6
    echo "peer $(measure "$pid" /nonexistent)" >>"$work/peer"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

for ((r = 0; r < runs; ++r)); do
    for i in "${!games[@]}"; do run_game "${games[$i]}" "$i"; done
    [[ -z $peer ]] || run_peer
done

# Median of column $2 over the lines of file $1 that start with $3.
median() {
    awk -v c="$2" -v k="$3" '$1 == k {print $c}' "$1" | sort -g |
        awk '{v[NR] = $1} END {if (!NR) print "-"; else if (v[1] == "-") print "-"; else print v[int((NR + 1) / 2)]}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.2f", a / b}'; }

printf '%-6s %-40s %8s %10s %8s %8s\n' screen game "cpu%" "repaint/s" "rss MB" threads
for screen in home table; do
    for i in "${!games[@]}"; do
        printf '%-6s %-40s %8s %10s %8s %8s\n' "$screen" "$(basename "$(dirname "$(dirname "${games[$i]}")")")/$(basename "${games[$i]}")" \
            "$(median "$work/g$i" 2 "$screen")" "$(median "$work/g$i" 3 "$screen")" \
            "$(median "$work/g$i" 4 "$screen")" "$(median "$work/g$i" 5 "$screen")"
    done
done
if [[ -n $peer ]]; then
    printf '%-6s %-40s %8s %10s %8s %8s\n' peer "$(basename "${peer%% *}")" "$(median "$work/peer" 2 peer)" - \
        "$(median "$work/peer" 4 peer)" "$(median "$work/peer" 5 peer)"
fi
if ((${#games[@]} > 1)); then
    echo "ratios to ${games[0]} (cpu, rss, threads):"
    for screen in home table; do
        for ((i = 1; i < ${#games[@]}; ++i)); do
            echo "  $screen ${games[$i]}: $(ratio "$(median "$work/g$i" 2 "$screen")" "$(median "$work/g0" 2 "$screen")")" \
                "$(ratio "$(median "$work/g$i" 4 "$screen")" "$(median "$work/g0" 4 "$screen")")" \
                "$(ratio "$(median "$work/g$i" 5 "$screen")" "$(median "$work/g0" 5 "$screen")")"
        done
    done
fi
if [[ -n $peer ]]; then
    echo "still-table RSS / peer RSS:"
    for i in "${!games[@]}"; do
        echo "  ${games[$i]}: $(ratio "$(median "$work/g$i" 4 table)" "$(median "$work/peer" 4 peer)")"
    done
fi
