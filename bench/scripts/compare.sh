#!/bin/sh
# Compares two builds figure by figure, one after the other on the same two cores, medians of
# five: the headless runs and start-up timed from outside, then the benchmarks matching FILTER.
# Usage: bench/scripts/compare.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [FILTER]
# The window benchmarks (Frames, RenderCall) need a display: run under xvfb-run -a, with
# LIBGL_ALWAYS_SOFTWARE=1 for the software renderer.
set -eu
before=$1
after=$2
filter=${3:-BM_}
cores=${CORES:-2,3}
export ALSOFT_DRIVERS=null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Seconds of real time a command takes, median of five.
timed() {
    for _ in 1 2 3 4 5; do
        start=$(date +%s.%N)
        taskset -c "$cores" "$@" >/dev/null
        end=$(date +%s.%N)
        echo "$end - $start" | bc
    done | median
}

figure() {
    name=$1
    simulated=$2
    shift 2
    for build in "$before" "$after"; do
        seconds=$(timed "$build/redoubt" "$@")
        if [ "$simulated" = 0 ]; then
            printf '%-34s %-28s %8.1f ms\n' "$name" "$build" "$(echo "$seconds * 1000" | bc)"
        else
            printf '%-34s %-28s %8.0f x real time\n' "$name" "$build" \
                "$(echo "$simulated / $seconds" | bc -l)"
        fi
    done
}

figure "headless plain level, 600 s" 600 --headless --seconds 600 --quiet
figure "headless autopilot, 1200 s" 1200 --headless --autoplay --seconds 1200 --quiet
figure "start-up to first frame, headless" 0 --headless --frames 1 --quiet

for build in "$before" "$after"; do
    echo "== $build"
    taskset -c "$cores" "$build/redoubt_bench" --benchmark_filter="$filter" \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
        grep -E '_median|^-|^Benchmark'
done
