#!/usr/bin/env bash
# Tunes the strong evaluation's weights by self-play, one weight at a time,
# with build/bench/strong_selfplay (in-process games at a fixed node budget,
# about a second a game at 10000 nodes a move):
#   for each weight, the weight raised by its step plays a match against the
#   current set (the defaults plus the changes kept so far); unless that wins
#   clearly, the weight lowered by its step does. A change wins clearly when
#   its score's lower two-sigma bound is over 50%; it is then replayed from
#   other openings (seed + 1000) and kept for the following weights only when
#   that run scores over 50% too.
# Short, fast matches: the result is a hint, not a proof. Confirm a kept set
# with longer matches before editing EvalWeights, first with strong_selfplay
# itself (more --games, a larger --nodes), then under real clocks through
# xboard, the set against the defaults:
#   bench/strong_match.sh <vixdida-cli> strong 40 0:10 "" "Name=value,Name=value"
#
# usage: bench/strong_tune.sh <strong_selfplay> [pairs=60] [nodes=10000] [seed=1] [weights...]
#   pairs:   pairs of games a match (one opening each, colours swapped)
#   weights: Name=step pairs (the names `strong_selfplay --help` lists), e.g.
#            HorseMobility=3 OpenFile=15; a default set when none given.
set -eu

if [ $# -lt 1 ]; then
  sed -n '2,20p' "$0" >&2
  exit 2
fi
selfplay=$1
pairs=${2:-60}
nodes=${3:-10000}
seed=${4:-1}
shift $(($# < 4 ? $# : 4))
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(ChariotMobility=2 HorseMobility=3 TrappedHorse=15 MissingAdvisor=15
  OpenFile=15 HollowCannon=30 CannonBehindScreens=15 Tempo=10)

# The default of every weight, as the program reports it.
defaults=$("$selfplay" --help | sed -n 's/^default weights: //p')
[ -n "$defaults" ] || { echo "$selfplay did not list its weights" >&2; exit 2; }
value_of() {  # name: its value in the kept set, else its default
  local pair
  for pair in ${kept[@]+"${kept[@]}"} $defaults; do
    [ "${pair%%=*}" = "$1" ] && { echo "${pair#*=}"; return; }
  done
  echo "unknown weight $1" >&2
  exit 2
}

# One match of the kept set plus `name=value` against the kept set; prints a
# line of the result and sets `low` and `score` (percent).
match() {  # name value seed
  local base=() out
  for pair in ${kept[@]+"${kept[@]}"}; do base+=(--base "$pair"); done
  out=$("$selfplay" --games "$pairs" --nodes "$nodes" --seed "$3" ${base[@]+"${base[@]}"} \
    ${kept[@]+"${kept[@]}"} "$1=$2")
  score=$(echo "$out" | sed -n 's/^score \([0-9.]*\)% .*/\1/p')
  low=$(echo "$out" | sed -n 's/^score .*(2-sigma \([0-9.]*\)% .*/\1/p')
  echo "$1=$2 (seed $3): $(echo "$out" | sed -n 's/^games [0-9]*: \([^ ]* [^ ]* [^ ]*\) .*/\1/p')," \
    "$(echo "$out" | grep '^score'), $(echo "$out" | grep '^elo'), $(echo "$out" | grep '^time')"
}
kept=()
for pair in "${steps[@]}"; do  # every name and step checked before the first match
  value_of "${pair%%=*}" >/dev/null
  [[ ${pair#*=} =~ ^[1-9][0-9]*$ ]] || { echo "bad step in $pair" >&2; exit 2; }
done
above() { awk "BEGIN { exit !($1 > $2) }"; }

echo "tuning: $pairs pairs a match, $nodes nodes a move, seed $seed"
for pair in "${steps[@]}"; do
  name=${pair%%=*}
  step=${pair#*=}
  current=$(value_of "$name")
  for change in "$step" "-$step"; do
    value=$((current + change))
    match "$name" "$value" "$seed"
    above "$low" 50 || continue
    match "$name" "$value" $((seed + 1000))
    if above "$score" 50; then
      kept+=("$name=$value")
      echo "kept $name=$value"
    fi
    break
  done
done
echo "kept: ${kept[*]:-no change}"
