#!/usr/bin/env bash
# Runs every benchmark program of a Release build and prints its figures; at the
# end, the goals that were missed (each program prints "GOAL MISSED: ..." for one,
# "goal met: ..." for one it met) and any program that printed no verdict at all.
set -euo pipefail
dir="$1"
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
silent=()
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name" | tee -a "$log"
  out=$(mktemp)
  "$b" --benchmark_counters_tabular=true --benchmark_color=false | tee "$out" || status=1
  cat "$out" >>"$log"
  grep -qE '^(goal met|GOAL MISSED):' "$out" || silent+=("$name")
  rm -f "$out"
done
echo
met=$(grep -c '^goal met:' "$log" || true)
missed=$(grep -c '^GOAL MISSED:' "$log" || true)
if [ "$missed" -gt 0 ]; then
  echo "Goals met: $met; missed: $missed:"
  grep '^GOAL MISSED:' "$log" | sed 's/^GOAL MISSED: /  /'
else
  echo "Goals met: $met; none missed."
fi
if [ ${#silent[@]} -gt 0 ]; then
  echo "No verdict printed by: ${silent[*]}"
fi
exit $status
