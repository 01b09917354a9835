// The strong search's evaluation: material and piece-square values kept up
// to date move by move, a middlegame and an endgame value each, blended by
// the attacking pieces left on the board; plus terms looked at in each
// evaluated position: mobility of chariots and horses, the safety of each
// general (missing defenders weighed by the attackers left, an open file in
// front of it, an enemy cannon on its file with nothing or two pieces
// between), connected advisors and elephants, and soldiers side by side over
// the river. The score may shrink in endings the side ahead can seldom win.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/types.h"

namespace vixdida {

// Material and piece-square values of one piece type, from Red's side:
// rows from Black's back row down to Red's, files from the left to the
// middle one; the files right of the middle mirror those left of it.
using HalfBoardTable = std::array<std::array<std::int16_t, 5>, 10>;

struct PieceSquareTables {
  std::array<HalfBoardTable, 7> middlegame;  // by PieceType
  std::array<HalfBoardTable, 7> endgame;
};

// Attack units a piece type adds to the game's phase, by PieceType (chariot
// 2, horse and cannon 1), and the sum of both sides' units at which the
// middlegame values count in full.
inline constexpr int PhaseUnits[7] = {0, 0, 0, 1, 2, 1, 0};
inline constexpr int FullPhase = 16;

// The tables the strong evaluation starts from (strong_piece_square.cpp).
PieceSquareTables DefaultPieceSquareTables();

// The tunable weights, in the units of the evaluation (a soldier at home is
// about 20, a chariot about 620).
struct EvalWeights {
  PieceSquareTables pieceSquare = DefaultPieceSquareTables();
  int pieceSquarePercent = 100;  // scale of the piece-square tables
  int chariotMobility = 1;       // per square a chariot reaches
  int horseMobility = 4;         // per square a horse reaches
  int trappedHorse = 25;         // a horse with at most one square to go
  int missingAdvisor = 30;       // per missing advisor, with all attackers on board
  int missingElephant = 25;      // per missing elephant, likewise
  int openFile = 15;             // per enemy chariot when no own piece shields the general's file
  int hollowCannon = 40;         // enemy cannon on the general's file, nothing between
  int cannonBehindScreens = 25;  // enemy cannon on the general's file, two pieces between
  int palaceSquareAttack = 0;    // per attack on a square of the enemy palace
  int palaceAttackers = 0;       // per pair of pieces attacking the enemy palace
  int connectedAdvisors = 15;
  int connectedElephants = 15;
  int connectedSoldiers = 15;  // two soldiers side by side over the river
  int tempo = 10;              // for the side to move
  // Percent of the score kept when the side ahead, without a soldier over
  // the river, has only a horse or a cannon to attack with; or only a
  // chariot, against a chariot. Fitted to fairy-stockfish's scores they come
  // out near 46 and 63, but matches have not shown that it plays better.
  int lonePieceScale = 100;
  int chariotPairScale = 100;
};

struct EvalWeightName {
  std::string_view name;
  int EvalWeights::*weight;
};

// Every scalar weight with its name, for tuning drivers.
std::span<const EvalWeightName> EvalWeightNames();

// The largest magnitude a tuning driver sets a weight to.
inline constexpr int MaxEvalWeight = 10000;

class StrongEvaluator {
 public:
  explicit StrongEvaluator(const EvalWeights& weights = {});

  const EvalWeights& Weights() const { return weights_; }

  // Material and piece-square value of one piece, positive for Red: the
  // middlegame and endgame values packed in one int, so that sums of them
  // are kept with one addition.
  int PieceSquare(PieceCode p, Square s) const { return pieceSquare_[p][s]; }
  // The sum of PieceSquare over a board.
  int PieceSquareSum(const Board& board) const;

  // The score in the view of the side to move; `pieceSquareSum` is
  // PieceSquareSum(board), kept up to date by the caller.
  int Evaluate(const Board& board, int pieceSquareSum, bool redToMove) const;

 private:
  EvalWeights weights_;
  std::array<std::array<std::int32_t, 256>, 23> pieceSquare_{};
};

}  // namespace vixdida
