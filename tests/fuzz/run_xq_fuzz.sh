#!/usr/bin/env bash
# Fuzzes the xq decoder: run_xq_fuzz.sh <seconds>
# Builds the target with clang in its own build folder, seeds a corpus with
# valid files and runs libFuzzer for the given time. A crash input is copied to
# tests/files/data/, where xq_file_tests replays it from then on.
set -euo pipefail
seconds=${1:?usage: run_xq_fuzz.sh <seconds>}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${VIXDIDA_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$work/corpus" "$work/artifacts"

cmake -S "$root" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DVIXDIDA_FUZZ=ON -DVIXDIDA_BUILD_APP=OFF -DVIXDIDA_BUILD_TESTS=OFF -DVIXDIDA_BUILD_BENCH=OFF >/dev/null
cmake --build "$work/build" --target xq_fuzz >/dev/null
cp "$work/build/tests/fuzz/xq_fuzz" "$work/xq_fuzz"

cp "$root"/tests/fuzz/seeds/*.xq "$work/corpus/"
find "$root/tests/files/data" -type f ! -name '*.md' -exec cp {} "$work/corpus/" \;

status=0
"$work/xq_fuzz" -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" || status=$?

found=0
for f in "$work"/artifacts/*; do
  [ -f "$f" ] || continue
  cp "$f" "$root/tests/files/data/"
  echo "kept $(basename "$f") in tests/files/data/"
  found=1
done
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
  echo "xq fuzzing found a failure" >&2
  exit 1
fi
echo "xq fuzzing: no failure in ${seconds}s"
