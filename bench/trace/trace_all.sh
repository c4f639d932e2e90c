#!/bin/bash
# Every plain machine's fingerprint, read every frame and every 13th, one process each.
# usage: bench/trace/trace_all.sh BUILD_DIR [SPINS]
build=${1:-build/release}
spins=${2:-40}
for code in 2007 2025 2008 2001 2003 2011 2024 2021 2020; do
    for every in 1 13; do
        "$build/bench/slots_scene_trace" "$code" "$spins" "$every" &
    done
done | sort
wait
