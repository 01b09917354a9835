#!/usr/bin/env bash
# Tunes the strong evaluation's weights by self-play, one weight at a time:
# for each weight, the strong level with the weight raised and with it
# lowered plays a short match against the defaults; the better change is
# kept for the following weights when it scored over 55%. Slow (about two
# minutes a game at the default 40 moves in 10 s) and noisy: treat the
# result as a hint to confirm with longer matches, then edit EvalWeights.
#
# usage: bench/strong_tune.sh <vixdida-cli> [games=8] [time=0:10] [weights...]
#   weights: Name=step pairs (the names of EvalWeightNames), e.g.
#            HorseMobility=3 OpenFile=15; a default set when none given.
set -eu

if [ $# -lt 1 ]; then
  sed -n '2,12p' "$0" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
cli=$(realpath "$1")
games=${2:-8}
tc=${3:-0:10}
shift $(($# < 3 ? $# : 3))
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(ChariotMobility=2 HorseMobility=3 TrappedHorse=15 MissingAdvisor=15
  OpenFile=15 HollowCannon=30 CannonBehindScreens=15 Tempo=10)

kept=""
for pair in "${steps[@]}"; do
  name=${pair%%=*}
  step=${pair#*=}
  best_score=50
  best_change=0
  for change in "$step" "-$step"; do
    # The option takes an absolute value: the default is read from the
    # sources, where the option's CamelCase name is a camelCase member.
    member=$(echo "${name:0:1}" | tr 'A-Z' 'a-z')${name:1}
    default=$(grep -oE "int ${member} = -?[0-9]+" "$here/../engine/strong_evaluation.h" |
      grep -oE -- '-?[0-9]+$')
    value=$((default + change))
    options="${kept:+$kept,}$name=$value"
    out=$("$here/strong_match.sh" "$cli" strong "$games" "$tc" "$(mktemp -d /tmp/vixdida-tune.XXXXXX)" "$options")
    score=$(echo "$out" | grep -oE '[0-9.]+% of the points' | grep -oE '^[0-9.]+')
    echo "$options: ${score:-?}% against the defaults"
    if [ -n "$score" ] && awk "BEGIN { exit !($score > $best_score) }"; then
      best_score=$score
      best_change=$change
    fi
  done
  if [ "$best_change" != 0 ] && awk "BEGIN { exit !($best_score > 55) }"; then
    kept="${kept:+$kept,}$name=$((default + best_change))"
  fi
done
echo "kept: ${kept:-no change}"
