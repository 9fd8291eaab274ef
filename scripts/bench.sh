#!/usr/bin/env bash
# Runs every benchmark program of a Release build and prints its figures.
set -euo pipefail
dir="$1"
status=0
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true --benchmark_color=false || status=1
done
exit $status
