#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# release build with the Qt program, a short fuzzing run of the xq reader,
# then the engine, file and game tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=$(nproc)

bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

# The long run is `tests/fuzz/run_xq_fuzz.sh 600`.
VIXDIDA_FUZZ_DIR="$root/build-fuzz" bash "$root/tests/fuzz/run_xq_fuzz.sh" 30 2>&1 | tail -n 3

bash "$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug \
  -DVIXDIDA_SANITIZE=ON -DVIXDIDA_BUILD_APP=OFF -DVIXDIDA_BUILD_BENCH=OFF
(cd "$root/build-sanitize" &&
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$jobs")
