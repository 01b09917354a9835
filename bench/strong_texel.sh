#!/usr/bin/env bash
# Fits the strong evaluation's piece-square tables and chosen weights to
# fairy-stockfish's scores, in three steps (manual use; about half an hour on
# two cores):
#   1. strong_selfplay plays games at a small node budget and writes the quiet
#      positions met in them;
#   2. label_positions.py has fairy-stockfish score each at a fixed depth;
#   3. strong_texel fits the evaluation to those scores and writes the tables,
#      as a file for strong_selfplay --tables and as the C++ source of the
#      defaults (copy it over engine/strong_piece_square.cpp to adopt it).
# Extra "FEN result" files join step 2: positions of match games, say, from
# bench/match_positions.py; a file given n times weighs n times.
# Then check the result in play: strong_selfplay --tables (fast), and
# bench/strong_match.sh against fairy-stockfish with the new build.
#
# usage: bench/strong_texel.sh <build dir> <work dir> [weights to fit, comma-separated]
#        [extra positions...]
#   environment: PAIRS (default 900) pairs of self-play games, DEPTH (default 8)
set -eu
if [ $# -lt 2 ]; then
  sed -n '2,17p' "$0" >&2
  exit 2
fi
build=$(realpath "$1")
work=$2
fit=${3:-keep}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"

# The two sides' weights differ a little, so that the two games of an
# opening differ.
"$build/bench/strong_selfplay" --games "${PAIRS:-900}" --nodes 3000 --threads 2 --seed 7 \
  --positions "$work/positions.txt" --sample 3 Tempo=11
cat "$work/positions.txt" "$@" >"$work/all-positions.txt"
python3 "$here/label_positions.py" "$work/all-positions.txt" "$work/labelled.txt" \
  --depth "${DEPTH:-8}" --jobs 2
"$build/bench/strong_texel" "$work/labelled.txt" "$work/tables.txt" --scalars "$fit" \
  --source "$work/strong_piece_square.cpp"
echo "tables: $work/tables.txt; source: $work/strong_piece_square.cpp"
echo "check: $build/bench/strong_selfplay --tables $work/tables.txt [fitted weights] --games 200 --threads 2"
