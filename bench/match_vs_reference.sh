#!/usr/bin/env bash
# A short xiangqi match of `vixdida-cli ucci` (or `uci`) against
# fairy-stockfish, run headless by xboard through the uci2wb adapter.
# For manual checks of the engine protocol only: it needs xboard, uci2wb,
# fairy-stockfish and xvfb-run installed, takes minutes, and CI never runs it.
#
# usage: bench/match_vs_reference.sh <vixdida-cli> [games=4] [time=0:30] [protocol=ucci] [work dir]
#   time is xboard's -tc: minutes:seconds for every 40 moves of each side;
#   protocol ucci or uci is what the adapter speaks to our engine.
# Leaves games.pgn, xboard.debug and xboard.out in the work directory and
# prints the score and any protocol complaint found in the debug log.
set -eu
source "$(cd "$(dirname "$0")" && pwd)/xboard_wait.sh"

if [ $# -lt 1 ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
cli=$(realpath "$1")
games=${2:-4}
tc=${3:-0:30}
protocol=${4:-ucci}
work=${5:-$(mktemp -d /tmp/vixdida-match.XXXXXX)}
case $protocol in
  ucci) adapter_flag=-x ;;
  uci) adapter_flag=-c ;;
  *) echo "protocol must be ucci or uci" >&2; exit 2 ;;
esac
PATH=$PATH:/usr/games
for tool in xboard uci2wb fairy-stockfish xvfb-run; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

mkdir -p "$work"
cd "$work"
rm -f games.pgn xboard.debug xboard.out
# uci2wb splits the engine command at spaces: give it one word.
printf '#!/bin/sh\nexec "%s" %s\n' "$cli" "$protocol" >engine.sh
chmod +x engine.sh

# Upper bound for the whole match: every game may use both clocks four
# times over (40 moves per period) plus start-up.
minutes=${tc%%:*}
seconds=${tc#*:}
[ "$seconds" = "$tc" ] && seconds=0
limit=$((games * (8 * (minutes * 60 + seconds) + 60)))

echo "match: $games games, -tc $tc, $protocol, work dir $work (at most ${limit}s)"
nice -n 10 timeout "$limit" xvfb-run -a xboard -variant xiangqi \
  -fcp "uci2wb debug -var xiangqi $adapter_flag $work/engine.sh" -scp fairy-stockfish \
  -mg "$games" -tc "$tc" -noGUI -xexit -xpopup -adjudicateDrawMoves 200 \
  -sgf games.pgn -debug >xboard.out 2>&1 &
wait_for_final_score $! xboard.out
# Results from our engine's side.
awk '/^\[White /{w=$0} /^\[Result /{r=$2; gsub(/[]"]/, "", r);
  ours = (w ~ /vixdida/) ? "w" : "b";
  if (r == "1/2-1/2") d++;
  else if (r == "1-0" || r == "0-1") { if ((r == "1-0") == (ours == "w")) win++; else loss++ }
  else other++ }
  END { printf "vixdida: %d won, %d lost, %d drawn, %d unfinished\n", win, loss, d, other }' \
  games.pgn
# How the games ended, as far as the comment fits on the result's line.
grep -oE '\{[^}]*\} (1-0|0-1|1/2-1/2|\*)$' games.pgn | sort | uniq -c || true

# Protocol complaints: our engine's info strings (it says what was wrong
# with a line), adapter errors about the engine, illegal moves, crashes.
complaints=$(grep -E 'engine said: info string|UCI violation|died on me|[Ii]llegal move|invalid move|Forfeit|tellusererror' \
  xboard.debug || true)
if [ -n "$complaints" ]; then
  echo "protocol complaints:"
  echo "$complaints" | head -20
  exit 1
fi
echo "no protocol complaints in xboard.debug"
