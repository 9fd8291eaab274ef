#!/usr/bin/env bash
# The speed guard: instructions executed (counted by valgrind's callgrind, which a
# busy machine cannot change) by Horalux and by its peer for the same task, run
# in turn in this one run, as a ratio against its budget:
#
#   start to painted line, offscreen, built-in list   / a Qt label and line edit to its painted line
#   horalux --time "Albany, NY"                        / TZ=America/New_York date
#   horalux --world, 24 pinned places                  / date
#   horalux --find Mum (the city list and its catalogs' names kept by a first search) / date
#
# Each program runs $GUARD_RUNS times (default 3) and its smallest count counts.
# Prints every figure; exits 1 when a ratio passes its budget, 2 when a count
# could not be taken.
#
# Usage: scripts/instruction-guard.sh BUILD_DIR   (a Release build with the
# benchmarks' peer programs: make guard)
set -euo pipefail

build=$(cd "$1" && pwd)
runs=${GUARD_RUNS:-3}
window="$build/app/horalux"
front="$build/front/horalux"
peer="$build/bench/label_edit_dialog"
for p in "$window" "$front" "$peer"; do
  [ -x "$p" ] || { echo "instruction guard: $p is missing (make guard builds it)" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "instruction guard: valgrind is missing" >&2; exit 2; }

# Budgets: Horalux's count at most this many times its peer's. Each sits a little
# above what the program does now (about 2% for start-up, whose count moves by
# 0.1% from run to run; about 5% for the terminal answers, whose counts do not
# move), so that a change that costs more than that fails here. Lower a budget
# when the program gets cheaper; raise one only on purpose.
budget_startup=1.165
budget_time=2.52
# --world's pins include two places with a known position (Easter Island, the
# Faeroe Islands), whose rows end in their sunrise and sunset: 0.26 M of its count.
budget_world=5.62
budget_find=231

scratch=$(mktemp -d /tmp/horalux-guard-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
home="$scratch/home"
mkdir -p "$home" "$scratch/run" "$scratch/data" "$scratch/world" "$scratch/peer"
chmod 700 "$scratch/run"

# 24 places of the built-in list pinned to World View.
{
  printf '[ORBIS]\nSystemZone=1\nSystemRules=1\n[WorldView]\nCount=24\n'
  i=0
  while IFS= read -r pin; do
    i=$((i + 1))
    printf 'Pin%d=%s\n' "$i" "$pin"
  done <<'PINS'
Adelaide, Austl.	Australia
Anchorage, AK	Alaska
Bahrain	Bahrain
Bhutan	Bhutan
Calgary, AB	Calgary
Cleveland, OH	Ohio
Dayton, OH	Ohio
Easter Island, Chile	Chile
Faeroe Is., Den.	Denmark
Grand Rapids, MI	Michigan
Indiana, (East)	Indiana
Kansas City, MO	Missouri
Leadville, CO	Colorado
Mali	Mali
Montevideo, Ur.	Uruguay
Nicaragua	Nicaragua
Palm Springs, CA	California
Raleigh, NC	North Carolina
Santa Rosa, CA	California
South Carolina	(All Locations)
Texas, (Mtn.)	Texas
Vancouver, BC	British Columbia
West Los Angeles, CA	California
Youngstown, OH	Ohio
PINS
} >"$scratch/world/ORBIS.INI"

# The same environment for every program: nothing of the caller's but PATH.
base_env=(PATH=/usr/bin:/bin HOME="$home" LC_ALL=C.UTF-8 QT_HASH_SEED=0
  XDG_RUNTIME_DIR="$scratch/run" HORALUX_TEST_CLOCK="1995-07-04 10:00:00")

# count OUT_NAME DUMP_PATTERN DIRECTORY ENV... -- PROGRAM ARGS...: the
# instructions from exec to the first entry of a function matching DUMP_PATTERN
# (to the end when the pattern is empty), printed on standard output: those of
# the program and of the processes it forks (the gazetteer is read in one),
# each counted into a file of its own.
count() {
  local name=$1 pattern=$2 dir=$3
  shift 3
  local env=()
  while [ "$1" != "--" ]; do
    env+=("$1")
    shift
  done
  shift
  local out="$scratch/$name.cg" log="$scratch/$name.log"
  rm -f "$out"*
  local dump=()
  [ -n "$pattern" ] && dump=("--dump-before=$pattern")
  (cd "$dir" && env -i "${base_env[@]}" "${env[@]}" valgrind --tool=callgrind \
    --callgrind-out-file="$out.%p" "${dump[@]}" --log-file="$log" "$@" >"$scratch/$name.stdout") || {
    echo "instruction guard: $name failed; valgrind said:" >&2
    tail -5 "$log" >&2
    return 2
  }
  local files
  if [ -n "$pattern" ]; then
    files=$(ls "$out".*.1 2>/dev/null || true)
  else
    files=$(ls "$out".* 2>/dev/null || true)
  fi
  if [ -z "$files" ]; then
    echo "instruction guard: $name never reached $pattern" >&2
    return 2
  fi
  # shellcheck disable=SC2086 # one file name a word
  awk '/^totals:/ { sum += $2 } END { print sum }' $files
}

# smallest NAME PATTERN DIR ENV... -- PROGRAM ARGS...: the smallest of $runs counts.
declare -A best
measure() {
  local name=$1 n
  n=$(count "$@") || exit 2
  if [ -z "${best[$name]:-}" ] || [ "$n" -lt "${best[$name]}" ]; then
    best[$name]=$n
  fi
}

front_env=(HORALUX_DATA_DIR="$scratch/data" HORALUX_WINDIR="$scratch/data")
world_env=(HORALUX_DATA_DIR="$scratch/world" HORALUX_WINDIR="$scratch/world")
window_env=(QT_QPA_PLATFORM=offscreen HORALUX_EXIT_WHEN_SHOWN=1)
# A first search keeps the city list and its catalogs' names in the cache
# directory (under the scratch home); --find is counted as every later one runs.
(cd "$scratch" && env -i "${base_env[@]}" "${front_env[@]}" "$front" --find Mum >/dev/null)
for ((r = 0; r < runs; r++)); do
  measure startup '*FirstPaintWatch::eventFilter*lambda*' "$scratch/data" "${window_env[@]}" \
    HORALUX_WINDIR="$scratch/data" -- "$window"
  measure label_edit '*ShownSignal::eventFilter*lambda*' "$scratch/peer" "${window_env[@]}" \
    -- "$peer"
  measure date '' "$scratch" TZ=America/New_York -- /usr/bin/date +%I:%M%p
  measure time '' "$scratch" "${front_env[@]}" -- "$front" --time "Albany, NY"
  measure world '' "$scratch" "${world_env[@]}" -- "$front" --world
  measure find '' "$scratch" "${front_env[@]}" -- "$front" --find Mum
done

if [ "$(wc -l <"$scratch/world.stdout")" -ne 24 ]; then
  echo "instruction guard: --world printed $(wc -l <"$scratch/world.stdout") rows, not 24" >&2
  exit 2
fi

failed=0
# check WHAT OURS PEER_NAME PEER BUDGET
check() {
  local what=$1 ours=$2 peer_name=$3 theirs=$4 budget=$5 verdict
  local ratio
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
  if awk -v r="$ratio" -v b="$budget" 'BEGIN { exit !(r <= b) }'; then
    verdict="within budget"
  else
    verdict="OVER BUDGET"
    failed=1
  fi
  printf '%-34s %12s / %-14s %12s = %6sx (budget %sx): %s\n' "$what" "$ours" "$peer_name" \
    "$theirs" "$ratio" "$budget" "$verdict"
}

echo "Instructions (callgrind, smallest of $runs runs each):"
check "start to painted line, offscreen" "${best[startup]}" "label and edit" \
  "${best[label_edit]}" "$budget_startup"
check "--time \"Albany, NY\"" "${best[time]}" "date" "${best[date]}" "$budget_time"
check "--world, 24 pins" "${best[world]}" "date" "${best[date]}" "$budget_world"
check "--find Mum" "${best[find]}" "date" "${best[date]}" "$budget_find"
exit $failed
