#!/usr/bin/env bash
# The long fuzzing run: builds every fuzz target (each fuzz/*_fuzz.cpp) with
# clang's libFuzzer, ASan and UBSan, seeds each from the program's own files, and
# fuzzes each for FUZZ_SECONDS (default 120). Crashes are kept under build/fuzz/crashes/<target>;
# copy a fixed one into fuzz/regressions/<target>/ so `make test` replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-120}"
dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" $(command -v ninja >/dev/null && echo -G Ninja) \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORALUX_FUZZ=ON -DHORALUX_TESTS=OFF
targets=$(for f in fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done)
cmake --build "$dir" -j "$(nproc)" --target make_seeds $(for t in $targets; do echo "${t}_fuzz"; done)
"$dir"/fuzz/make_seeds "$dir/seeds" >/dev/null
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
status=0
for target in $targets; do
  corpus="$dir/corpus/$target"
  crashes="$dir/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  cp -n "$dir/seeds/$target"/* "$corpus"/ 2>/dev/null || true
  cp -n fuzz/regressions/$target/* "$corpus"/ 2>/dev/null || true
  options=()
  [ -f "fuzz/${target}_fuzz.options" ] && read -r -a options <"fuzz/${target}_fuzz.options"
  echo "== ${target}_fuzz for ${seconds}s ${options[*]:-}"
  if ! "$dir/fuzz/${target}_fuzz" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" 2>"$dir/$target.log"; then
    status=1
    echo "   found a failure; see $dir/$target.log and $crashes"
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$dir/$target.log" | tail -2 || true
  echo "   corpus: $(ls "$corpus" | wc -l) inputs"
done
exit $status
