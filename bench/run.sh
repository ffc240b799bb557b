#!/usr/bin/env bash
# Runs every benchmark of a build folder, those that show windows on an X server of their own (Xvfb,
# which picks a free display itself). A benchmark that fails, or that reports an error for one of its
# measures (its figures then mean nothing), does not stop the others; the script fails at the end,
# naming them. Usage: run.sh <build folder>
set -uo pipefail
build=$1
bench=$build/bench

# Programs of the folder that are not benchmarks: the peers and helpers the benchmarks start.
helpers=(bench_qt_hello bench_playbin_switcher)
# Each benchmark with its arguments; those of `on_display` need the X server.
benchmarks=(
    "bench_xml_reader --benchmark_counters_tabular=true"
    bench_order_dispatch
    "bench_clock_accuracy 30"
    bench_play_to_first_frame
    bench_script_reader
    bench_dvd
    bench_command_script
    bench_subtitle_render
    bench_preview_slot
    bench_clock_redraw
    bench_profile_open
    bench_profile_send
    bench_storage_save
    bench_plugin_command
    bench_tamble
    bench_markup_decoder
    bench_player_start
    bench_wave_reader
    bench_events_grid_paint
    bench_events_edit
    bench_event_move
    bench_file_listing
    bench_filters_explorer
    bench_playlist_window
)
on_display=(bench_player_playback bench_handover bench_editor_open)

# Every program the build made is either run here or a helper, so that no benchmark is left out.
listed=" ${helpers[*]} ${on_display[*]} "
for entry in "${benchmarks[@]}"; do
    listed+="${entry%% *} "
done
missing=()
for program in "$bench"/bench_*; do
    name=$(basename "$program")
    if [[ -f $program && -x $program && $name != *.so && $listed != *" $name "* ]]; then
        missing+=("$name")
    fi
done
if ((${#missing[@]} > 0)); then
    echo "run.sh does not run: ${missing[*]} (add them to bench/run.sh)" >&2
    exit 1
fi

# Every benchmark and the peers it starts count as the machine's processors those they may run on, as
# on a machine with only those: under `taskset -c 0,1` a peer that sizes its threads by the machine's
# processor count then decodes with two threads, as it would on a two-processor machine.
processors=$(realpath "$bench/libbench_affinity_processors.so") || exit 1
export LD_PRELOAD="$processors${LD_PRELOAD:+:$LD_PRELOAD}"

# Each benchmark's output, read again for the errors it reported; its lines are shown as they come.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
failed=()
run() {
    echo "=== $*"
    if ! stdbuf -oL "$bench/$1" "${@:2}" | tee "$output"; then
        failed+=("$1")
    elif grep -q "ERROR OCCURRED" "$output"; then
        failed+=("$1 (a measure reported an error)")
    fi
}

for entry in "${benchmarks[@]}"; do
    # shellcheck disable=SC2086 # an entry is a program and its arguments
    QT_QPA_PLATFORM=offscreen run $entry
done

# The X server writes its display number on the descriptor given once it takes connections.
screen_folder=$(mktemp -d)
mkfifo "$screen_folder/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$screen_folder/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$screen_folder" "$output"' EXIT
if read -r number <"$screen_folder/display"; then
    for name in "${on_display[@]}"; do
        DISPLAY=:$number run "$name"
    done
else
    echo "Xvfb did not start: ${on_display[*]} not run" >&2
    failed+=("${on_display[@]}")
fi

if ((${#failed[@]} > 0)); then
    echo "failed: ${failed[*]}" >&2
    exit 1
fi
