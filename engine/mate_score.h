// Scores of the strong search, in the side to move's view. A mate in n plies
// is MateValue - n (being mated: n - MateValue); everything whose magnitude
// reaches MateBound is a mate score.
#pragma once

namespace vixdida {

inline constexpr int MaxStrongPly = 128;
inline constexpr int MateValue = 30000;
inline constexpr int MateBound = MateValue - 2 * MaxStrongPly;
// A line that repeats into one side's perpetual check: that side loses, but
// every true mate ranks beyond it.
inline constexpr int PerpetualCheckValue = 20000;

constexpr bool IsMateScore(int score) { return score >= MateBound || score <= -MateBound; }

// Mate scores count plies from the root; the table stores them counted from
// the node (`ply` plies below the root) so that they hold wherever the
// position recurs.
constexpr int ScoreToTable(int score, int ply) {
  if (score >= MateBound) return score + ply;
  if (score <= -MateBound) return score - ply;
  return score;
}

constexpr int ScoreFromTable(int score, int ply) {
  if (score >= MateBound) return score - ply;
  if (score <= -MateBound) return score + ply;
  return score;
}

// Whole moves to the mate of a mate score: positive when the side to move
// mates, negative (or 0 with no legal move at all) when it is mated.
constexpr int MateInMoves(int score) {
  return score > 0 ? (MateValue - score + 1) / 2 : -((MateValue + score) / 2);
}

}  // namespace vixdida
