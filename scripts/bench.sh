#!/usr/bin/env bash
# Runs every benchmark program of a Release build and prints its figures; at the
# end, the goals that were missed (each program prints "GOAL MISSED: ..." for one).
set -euo pipefail
dir="$1"
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")" | tee -a "$log"
  "$b" --benchmark_counters_tabular=true --benchmark_color=false | tee -a "$log" || status=1
done
echo
met=$(grep -c '^goal met:' "$log" || true)
if grep -q '^GOAL MISSED:' "$log"; then
  echo "Goals met: $met; missed:"
  grep -B0 '^GOAL MISSED:' "$log" | sed 's/^GOAL MISSED: /  /'
else
  echo "Goals met: $met; none missed."
fi
exit $status
