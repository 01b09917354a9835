#!/usr/bin/env bash
# Measures the desktop game as a user starts it: the time from launch to the
# drawn main window (median of five starts), and the resident memory after
# the computer has played a whole game against itself at the fastest speed.
# Needs Xvfb, xdotool and a window manager (apt-get install xvfb xdotool twm).
# usage: bench/measure_desktop.sh [path to vixdida] [game time limit in s]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/app/vixdida}
limit=${2:-600}
display=:57
Xvfb $display -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display
sleep 1
twm >/dev/null 2>&1 &

now_ms() { date +%s%3N; }

times=()
for run in 1 2 3 4 5; do
  start=$(now_ms)
  "$game" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --name '^vix_didaV1\.1$' >/dev/null
  times+=($(($(now_ms) - start)))
  xdotool search --sync --onlyvisible --name '^开始参数$' >/dev/null
  kill $pid
  wait $pid 2>/dev/null || true
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to window (ms): ${times[*]}; median ${sorted[2]}"

# One whole game, the computer against itself at 20 ms a move.
"$game" >/dev/null 2>&1 &
pid=$!
dialog=$(xdotool search --sync --onlyvisible --name '^开始参数$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
click $((X + 16 + 9 + 20)) $((Y + 16 + 90 + 12))  # 电脑VS电脑
click $((X + 243 + 5 + 20)) $((Y + 16 + 23 + 12)) # 猎豹
click $((X + 72 + 40)) $((Y + 144 + 16))          # 确定
begin=$(date +%s)
result=none
while (($(date +%s) - begin < limit)); do
  for caption in 红胜 黑胜 和棋; do
    if xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1; then result=$caption; fi
  done
  [[ $result != none ]] && break
  sleep 1
done
rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
echo "game result: $result after $(($(date +%s) - begin)) s; resident memory ${rss} kB (peak ${hwm} kB)"
import -window root /tmp/vixdida-finished-game.png 2>/dev/null || true
kill $pid
wait $pid 2>/dev/null || true
