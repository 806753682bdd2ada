#!/usr/bin/env bash
# Start-up time and peak memory of Tinctavo against a bare Qt Widgets floor
# (bench/startup/startup_floor.cpp: a window of the same size with an empty
# table of the same shape and the window's Chinese captions, so that the floor
# too finds and opens the CJK font those need), on an X server of its own under
# twm, the window manager of the end-to-end test, both started by the system
# tests' desktop kit.
#
#   bash scripts/bench-startup.sh [RUNS]     # RUNS per program, default 11
#
# Each run is timed from exec until the main window is viewable, then the
# window is closed with WM_DELETE_WINDOW and the peak resident memory (the
# process's maxrss) is read when it has exited. The two programs take turns so
# that a busy moment of the machine does not fall on one of them only. Prints
# the medians (and of the CPU time each run took, in all and until the window
# was viewable) and Tinctavo's ratios to the floor. Needs what scripts/setup.sh
# installs; run it once first on a fresh machine.
set -euo pipefail
export LC_ALL=C

runs=${1:-11}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench-startup.sh [RUNS]" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" \
    --target tinctavo tinctavo_startup_floor tinctavo_startup_probe >/dev/null
build=build/release
probe=$build/bench/startup/tinctavo_startup_probe
programs=(floor tinctavo)
declare -A binary=(
    [floor]=$build/bench/startup/tinctavo_startup_floor
    [tinctavo]=$build/src/tinctavo
)

# shellcheck source=../tests/system/lib/desktop.sh
source "$root/tests/system/lib/desktop.sh"
desktop_init bench-startup "$build"
work=$desktop_work
start_xvfb 1280x1024
start_wm
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Lets twm take the screen before the first program maps its window.
sleep 0.5
step="measuring"

# measure NAME: one run; appends "map_ms rss_kb cpu_ms map_cpu_ms" to $work/NAME.
measure() {
    local line
    line=$("$probe" "${binary[$1]}" 2>>"$work/$1.log") \
        || { echo "run of $1 failed:" >&2; cat "$work/$1.log" >&2; exit 1; }
    [[ "$line" =~ map_ms=([0-9.]+)\ peak_rss_kb=([0-9]+)\ exit=0\ cpu_ms=([0-9.]+)\ map_cpu_ms=([0-9.]+) ]] \
        || { echo "unexpected: $line" >&2; exit 1; }
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}" >>"$work/$1"
}

# The first start of each fills the font and page caches; it is not counted.
for name in "${programs[@]}"; do
    measure "$name"
    : >"$work/$name"
done
for ((i = 1; i <= runs; ++i)); do
    if ((i % 2)); then order=(floor tinctavo); else order=(tinctavo floor); fi
    for name in "${order[@]}"; do measure "$name"; done
    if [ -t 2 ]; then printf '\rrun %d of %d' "$i" "$runs" >&2; fi
done
if [ -t 2 ]; then echo >&2; fi

median() { # median COLUMN FILE
    cut -d' ' -f"$1" "$2" | sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -A time_ms rss_kb cpu_ms map_cpu_ms
for name in "${programs[@]}"; do
    time_ms[$name]=$(median 1 "$work/$name")
    rss_kb[$name]=$(median 2 "$work/$name")
    cpu_ms[$name]=$(median 3 "$work/$name")
    map_cpu_ms[$name]=$(median 4 "$work/$name")
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
time_ratio=$(ratio "${time_ms[tinctavo]}" "${time_ms[floor]}")
rss_ratio=$(ratio "${rss_kb[tinctavo]}" "${rss_kb[floor]}")
cpu_ratio=$(ratio "${cpu_ms[tinctavo]}" "${cpu_ms[floor]}")
map_cpu_ratio=$(ratio "${map_cpu_ms[tinctavo]}" "${map_cpu_ms[floor]}")
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "within" : "OVER" }'; }

# CPU time covers the whole run (start, first paint, close), user and system;
# CPU to map only what the program had run when its window became viewable.
# Unlike the wall time they hardly move when other work shares the machine.
echo "Start-up, median of $runs runs each: exec to window viewable, peak RSS, CPU time, CPU time to map"
printf '%-14s %14s %16s %14s %14s\n' program "time (ms)" "peak RSS (kB)" "CPU (ms)" "CPU to map"
for name in "${programs[@]}"; do
    printf '%-14s %14.1f %16.0f %14.1f %14.1f\n' "$name" "${time_ms[$name]}" "${rss_kb[$name]}" \
        "${cpu_ms[$name]}" "${map_cpu_ms[$name]}"
done
printf '%-14s %13sx %15sx %13sx %13sx\n' tinctavo/floor "$time_ratio" "$rss_ratio" "$cpu_ratio" "$map_cpu_ratio"
echo "time ratio $time_ratio: $(verdict "$time_ratio" 1.10) the 1.10x target;" \
    "memory ratio $rss_ratio: $(verdict "$rss_ratio" 1.15) the 1.15x target"
