#!/usr/bin/env bash
# A match of the strong level (`vixdida-cli uci` with Level strong) against
# fairy-stockfish or against our classic level, run headless by xboard with
# our engine behind the uci2wb adapter. Manual use only: it needs xboard,
# uci2wb, fairy-stockfish and xvfb-run, and takes about two minutes a game
# at the default 40 moves in 30 seconds.
#
# usage: bench/strong_match.sh <vixdida-cli> [opponent=fairy] [games=2] [time=0:30] [work dir] [options]
#   opponent: fairy (Debian's fairy-stockfish), classic (our classic level) or
#             strong (the strong level with its default weights, for tuning)
#   options: extra "Name=value" UCI options for the strong side, comma-separated
#            (e.g. tuning weights: "HorseMobility=9,OpenFile=20")
# Prints the score from the strong side's view and how the games ended.
set -eu
source "$(cd "$(dirname "$0")" && pwd)/xboard_wait.sh"

if [ $# -lt 1 ]; then
  sed -n '2,12p' "$0" >&2
  exit 2
fi
cli=$(realpath "$1")
opponent=${2:-fairy}
games=${3:-2}
tc=${4:-0:30}
work=${5:-$(mktemp -d /tmp/vixdida-strong.XXXXXX)}
options=${6:-}
PATH=$PATH:/usr/games
for tool in xboard uci2wb xvfb-run; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

mkdir -p "$work"
cd "$work"
rm -f games.pgn xboard.debug xboard.out
# uci2wb splits the engine command at spaces: one word per engine, which
# sets its options before the client's first line. The level goes on the
# command line: xboard sends every announced option back at its announced
# default when it restarts an engine, so a `setoption` of Level sent first
# would be undone.
make_engine() {  # name level extra-options
  {
    echo '#!/bin/sh'
    printf '{ '
    IFS=, read -ra opts <<<"$3"
    for o in "${opts[@]}"; do
      [ -n "$o" ] && printf 'echo "setoption name %s value %s"; ' "${o%%=*}" "${o#*=}"
    done
    printf 'cat; } | exec "%s" uci --level %s\n' "$cli" "$2"
  } >"$1"
  chmod +x "$1"
}
make_engine strong.sh strong "$options"
case $opponent in
  fairy)
    command -v fairy-stockfish >/dev/null || { echo "missing fairy-stockfish" >&2; exit 2; }
    second=(-scp fairy-stockfish) ;;
  classic | strong)
    make_engine second.sh "$opponent" ""
    second=(-scp "uci2wb -var xiangqi -c $work/second.sh" -sd "$work") ;;
  *) echo "opponent must be fairy, classic or strong" >&2; exit 2 ;;
esac

minutes=${tc%%:*}
seconds=${tc#*:}
[ "$seconds" = "$tc" ] && seconds=0
limit=$((games * (8 * (minutes * 60 + seconds) + 60)))

echo "match: strong vs $opponent, $games games, -tc $tc, work dir $work (at most ${limit}s)"
nice -n 10 timeout "$limit" xvfb-run -a xboard -variant xiangqi \
  -fcp "uci2wb -var xiangqi -c $work/strong.sh" -fd "$work" "${second[@]}" \
  -mg "$games" -tc "$tc" -noGUI -xexit -xpopup -adjudicateDrawMoves 200 \
  -sgf games.pgn -debug >xboard.out 2>&1 &
wait_for_final_score $! xboard.out
# The first engine is the strong side, White in odd games: xboard alternates colours.
awk '/^\[Result /{r=$2; gsub(/[]"]/, "", r); g++;
  ours = (g % 2 == 1) ? "w" : "b";
  if (r == "1/2-1/2") d++;
  else if (r == "1-0" || r == "0-1") { if ((r == "1-0") == (ours == "w")) win++; else loss++ }
  else other++ }
  END { n = win + loss + d; printf "strong: %d won, %d lost, %d drawn, %d unfinished; %.1f%% of the points\n",
        win, loss, d, other, n ? 100 * (win + d / 2) / n : 0 }' games.pgn
grep -oE '\{[^}]*\} (1-0|0-1|1/2-1/2|\*)$' games.pgn | sort | uniq -c || true
grep -E '[Ii]llegal move|died on me|Forfeit' xboard.debug | head -5 || true
