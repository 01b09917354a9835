#!/usr/bin/env bash
# The program alone in an empty folder: it starts, keeps running, and writes
# nothing beside itself. Usage: standalone_run_test.sh <vixdida>
set -euo pipefail
program=$1
dir=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$dir" "$home"' EXIT
cp "$program" "$dir/vixdida"

cd "$dir"
HOME=$home QT_QPA_PLATFORM=offscreen ./vixdida >"$home/out.log" 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  echo "vixdida ended within 2 s:"
  cat "$home/out.log"
  exit 1
fi
kill -TERM "$pid"
wait "$pid" || true

left=$(ls -A "$dir")
if [[ "$left" != "vixdida" ]]; then
  echo "the folder holds more than the program:"
  ls -lA "$dir"
  exit 1
fi
echo "ok: ran 2 s, folder holds only the program"
