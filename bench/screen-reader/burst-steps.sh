# What bench/screen-reader/run.sh does with the window, sourced by
# tests/system/a11y/run-orca.sh once Orca and the program run: the table
# shown and entered by keys, then bursts of twenty arrow presses 30 ms apart
# between clMaroon (row 2) and clMedGray (row 22).
# shellcheck shell=bash

wait_for_speech "the window and its first button" '显示颜色表'
press space
for _ in $(seq 25); do
    mark
    press Tab
    ! wait_quietly '颜色表' || break
done
wait_for_speech "the first colour row on entering the table" 'clBlack'
mark
press Down
wait_for_speech "the second colour row" 'clMaroon'

delays=()
for burst in $(seq "${TINCTAVO_BENCH_BURSTS:-10}"); do
    if ((burst % 2)); then
        key=Down landed=clMedGray
    else
        key=Up landed=clMaroon
    fi
    keys=()
    for _ in $(seq 20); do
        keys+=("$key")
    done
    settle
    mark
    xdotool key --delay 30 "${keys[@]}"
    last_key=$(date +%s.%N)
    wait_for_speech "$landed after twenty presses of $key" "^$landed\\.$"
    said=$(said_at "^$landed\\.$")
    delay=$(awk -v said="$said" -v key="$last_key" 'BEGIN { printf "%.2f", said - key }')
    rows=$(since_mark | grep -cE '^cl[A-Za-z]+\.$' || true)
    printf 'burst %2d: %-4s x20  landed row spoken %s s after the last key, %d rows spoken\n' \
        "$burst" "$key" "$delay" "$rows"
    delays+=("$delay")
done
printf '%s\n' "${delays[@]}" | sort -n | awk '
    { d[NR] = $1 }
    END { printf "median %.2f s, largest %.2f s over %d bursts\n", (NR % 2 ? d[(NR + 1) / 2] : (d[NR / 2] + d[NR / 2 + 1]) / 2), d[NR], NR }'
