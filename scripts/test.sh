#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once plainly,
# then a minute of fuzzing per fuzz target, then every test once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

# A minute of libFuzzer on each fuzz target (clang, address and undefined
# sanitizers), from a copy of its committed corpus named as a relative path,
# as a person would type it; both run side by side.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKABLOOMIX_FUZZ=ON
cmake --build build-fuzz -j"$jobs" --target fuzz_map_parse fuzz_ranking_file
fuzz_dir="$PWD/build-fuzz/fuzzing"
fuzzers="$PWD/build-fuzz/tests/fuzz"
rm -rf "$fuzz_dir"
mkdir -p "$fuzz_dir"
declare -A fuzzing
for target in map_parse ranking_file; do
  cp -r "tests/fuzz/corpus/$target" "$fuzz_dir/corpus_$target"
  dict=()
  [[ -f "tests/fuzz/$target.dict" ]] && dict=("-dict=$PWD/tests/fuzz/$target.dict")
  (cd "$fuzz_dir" && exec "$fuzzers/fuzz_$target" -max_total_time=60 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="crash_${target}_" "${dict[@]}" "corpus_$target" \
    >"$target.log" 2>&1) &
  fuzzing[$target]=$!
done
fuzz_failed=0
for target in "${!fuzzing[@]}"; do
  if wait "${fuzzing[$target]}"; then
    echo "fuzz_$target: $(grep -E '^Done [0-9]+ runs' "$fuzz_dir/$target.log")"
  else
    echo "fuzz_$target FAILED:"
    tail -n 60 "$fuzz_dir/$target.log"
    fuzz_failed=1
  fi
done
[[ $fuzz_failed -eq 0 ]]

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKABLOOMIX_SANITIZE=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
