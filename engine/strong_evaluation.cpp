/*
 * Scores a position for the strong player. The constructor folds the weights' piece-square tables
 * into one packed middlegame and endgame entry per piece code and square, from Red's view, and
 * PieceSquareSum adds these up for Evaluate. Evaluate gathers each side's facts in one board pass
 * and blends the packed sum by material phase. It then adds mobility, structure and general-safety
 * terms, scales down endings that are hard to win, and answers from the mover's view.
 */
#include "engine/strong_evaluation.h"

#include <algorithm>

#include "engine/piece.h"
#include "engine/tables.h"

namespace vixdida {

namespace {

// Pairs each tunable weight's name with a pointer to its member; EvalWeightNames hands the list
// out.
constexpr EvalWeightName WeightNames[] = {
    {"PieceSquarePercent", &EvalWeights::pieceSquarePercent},
    {"ChariotMobility", &EvalWeights::chariotMobility},
    {"HorseMobility", &EvalWeights::horseMobility},
    {"TrappedHorse", &EvalWeights::trappedHorse},
    {"MissingAdvisor", &EvalWeights::missingAdvisor},
    {"MissingElephant", &EvalWeights::missingElephant},
    {"OpenFile", &EvalWeights::openFile},
    {"HollowCannon", &EvalWeights::hollowCannon},
    {"CannonBehindScreens", &EvalWeights::cannonBehindScreens},
    {"ConnectedAdvisors", &EvalWeights::connectedAdvisors},
    {"ConnectedElephants", &EvalWeights::connectedElephants},
    {"ConnectedSoldiers", &EvalWeights::connectedSoldiers},
    {"Tempo", &EvalWeights::tempo},
    {"LonePieceScale", &EvalWeights::lonePieceScale},
    {"ChariotPairScale", &EvalWeights::chariotPairScale},
};

// What one side has, gathered in one pass over the board.
struct SideFacts {
  Square general = 0;
  int advisors = 0;
  Square advisorAt[2] = {};
  int elephants = 0;
  Square elephantAt[2] = {};
  int chariots = 0;
  int cannons = 0;
  Square cannonAt[4] = {};
  int horses = 0;
  int crossedSoldiers = 0;
  int attackUnits = 0;  // PhaseUnits of its pieces
  int mobility = 0;     // weighted
};

constexpr Square PalaceCentre[2] = {0x47, 0xB7};  // Black, Red

// Keeps both values in one int, so adding packed entries sums the middlegame and endgame parts at
// once; the endgame part sits in the high 16 bits.
constexpr int Pack(int middlegame, int endgame) {
  return static_cast<int>(static_cast<unsigned>(endgame) << 16) + middlegame;
}
constexpr int MiddlegamePart(int packed) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(packed)));
}
// Adding 0x8000 undoes the borrow that a negative low half takes from the high half. Pack(-5, 10)
// is 655355, whose high half alone reads 9, but (655355 + 32768) >> 16 is 10.
constexpr int EndgamePart(int packed) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<unsigned>(packed + 0x8000) >> 16));
}

// The value of a piece type on square s of the table, from its own side.
int TableValue(const HalfBoardTable& t, Square s) {
  // Tables hold half a board. Files 0 to 8 fold onto 0 to 4, so file 6 reads column 2, and rows
  // count from the first playing row.
  const int file = (s & 0x0F) - 3;
  return t[(s >> 4) - 3][file <= 4 ? file : 8 - file];
}

}  // namespace

std::span<const EvalWeightName> EvalWeightNames() { return WeightNames; }

StrongEvaluator::StrongEvaluator(const EvalWeights& weights) : weights_(weights) {
  const PieceSquareTables& t = weights.pieceSquare;
  // Black's entries read the table at the flipped square and are negated, so every entry is from
  // Red's view; each is scaled by pieceSquarePercent.
  for (int p = 8; p <= 22; ++p) {
    if (!IsPieceCode(p)) continue;
    const bool red = IsRed(static_cast<PieceCode>(p));
    const int type = p & 7;
    for (int s = 0; s < 256; ++s) {
      if (!OnPlayingArea(static_cast<Square>(s))) continue;
      const Square own = red ? static_cast<Square>(s) : FlipSquare(static_cast<Square>(s));
      const int sign = red ? 1 : -1;
      pieceSquare_[p][s] =
          Pack(sign * TableValue(t.middlegame[type], own) * weights.pieceSquarePercent / 100,
               sign * TableValue(t.endgame[type], own) * weights.pieceSquarePercent / 100);
    }
  }
}

int StrongEvaluator::PieceSquareSum(const Board& board) const {
  int sum = 0;
  for (int s = 0x33; s <= 0xCB; ++s)
    if (board[s] != 0) sum += pieceSquare_[board[s]][s];
  return sum;
}

int StrongEvaluator::Evaluate(const Board& board, int pieceSquareSum, bool redToMove) const {
  const EvalWeights& w = weights_;
  const std::uint8_t* b = board.data();
  SideFacts facts[2];  // Black, Red
  int soldierPairs[2] = {0, 0};

  for (int row = 3; row <= 12; ++row) {
    for (int s = row * 16 + 3, end = row * 16 + 11; s <= end; ++s) {
      const PieceCode p = b[s];
      if (p == 0) continue;
      const int red = IsRed(p) ? 1 : 0;
      SideFacts& f = facts[red];
      switch (p & 7) {
        case General:
          f.general = s;
          break;
        case Advisor:
          if (f.advisors < 2) f.advisorAt[f.advisors] = s;
          ++f.advisors;
          break;
        case Elephant:
          if (f.elephants < 2) f.elephantAt[f.elephants] = s;
          ++f.elephants;
          break;
        case Chariot: {
          ++f.chariots;
          f.attackUnits += PhaseUnits[Chariot];
          int n = 0;
          for (int d : OrthogonalDeltas) {
            int t = s + d;
            // Counts each empty square along the line, plus the first piece when CanMoveTo allows
            // taking it.
            for (; InBoardTable[t] && b[t] == 0; t += d) ++n;
            if (InBoardTable[t] && CanMoveTo(p, b[t])) ++n;
          }
          f.mobility += n * w.chariotMobility;
          break;
        }
        case Horse: {
          f.attackUnits += PhaseUnits[Horse];
          ++f.horses;
          int n = 0;
          for (int k = 0; k < 4; ++k) {
            // An occupied orthogonal neighbour, the horse's leg, blocks both targets of that
            // direction.
            if (b[s + OrthogonalDeltas[k]] != 0) continue;
            for (int d : HorseDeltas[k]) {
              const int t = s + d;
              if (InBoardTable[t] && CanMoveTo(p, b[t])) ++n;
            }
          }
          // With one move or none, the horse also pays trappedHorse.
          f.mobility += n * w.horseMobility - (n <= 1 ? w.trappedHorse : 0);
          break;
        }
        case Cannon:
          f.attackUnits += PhaseUnits[Cannon];
          if (f.cannons < 4) f.cannonAt[f.cannons] = s;
          ++f.cannons;
          break;
        case Soldier:
          if (!OnOwnHalf(s, p)) {
            ++f.crossedSoldiers;
            // Each crossed soldier looks only at the next file, so an adjacent pair counts once.
            if (b[s + 1] == p) ++soldierPairs[red];
          }
          break;
        default:
          break;
      }
    }
  }

  // The phase runs from FullPhase, where only middlegame values count, down to 0, where only
  // endgame values count; at half of FullPhase each part counts half.
  const int phase = std::min(facts[0].attackUnits + facts[1].attackUnits, FullPhase);
  int score =
      (MiddlegamePart(pieceSquareSum) * phase + EndgamePart(pieceSquareSum) * (FullPhase - phase)) /
      FullPhase;  // Red's view from here on
  for (int red = 0; red <= 1; ++red) {
    const SideFacts& own = facts[red];
    const SideFacts& enemy = facts[1 - red];
    int v = own.mobility + soldierPairs[red] * w.connectedSoldiers;

    if (own.advisors == 2 &&
        (own.advisorAt[0] == PalaceCentre[red] || own.advisorAt[1] == PalaceCentre[red]))
      v += w.connectedAdvisors;
    if (own.elephants == 2) {
      // On rows 16 squares wide, ±30 and ±34 are two rows and two files apart, and the midpoint is
      // the eye, which must be empty.
      const int d = own.elephantAt[1] - own.elephantAt[0];
      if ((d == 30 || d == 34 || d == -30 || d == -34) && b[own.elephantAt[0] + d / 2] == 0)
        v += w.connectedElephants;
    }

    // Safety of this side's general against the enemy's pieces.
    const int k = own.general;
    if (k != 0) {
      // Missing defenders cost in proportion to the enemy's attack units, capped at 8. One missing
      // advisor against 4 units costs missingAdvisor * 4 / 8, half the weight.
      const int units = std::min(enemy.attackUnits, 8);
      int danger = (2 - std::min(own.advisors, 2)) * w.missingAdvisor +
                   (2 - std::min(own.elephants, 2)) * w.missingElephant;
      v -= danger * units / 8;

      // Own pieces on the general's file between it and the river.
      const int forward = red ? -16 : 16;
      bool shielded = false;
      // Bit 7 of the square tells the board half, so the walk stops at the river on the general's
      // own side.
      for (int t = k + forward; InBoardTable[t] && (t >> 7) == (k >> 7); t += forward) {
        if (b[t] != 0 && (IsRed(b[t]) ? 1 : 0) == red) {
          shielded = true;
          break;
        }
      }
      if (!shielded) v -= w.openFile * enemy.chariots;

      for (int i = 0; i < std::min(enemy.cannons, 4); ++i) {
        const Square c = enemy.cannonAt[i];
        if (!SameFile(c, k)) continue;
        const int step = c < k ? 16 : -16;
        int between = 0;
        for (int t = c + step; t != k; t += step)
          if (b[t] != 0) ++between;
        // No piece between means the cannon faces the general directly; two pieces mean it sits
        // behind two screens.
        if (between == 0) v -= w.hollowCannon;
        if (between == 2) v -= w.cannonBehindScreens;
      }
    }
    score += red ? v : -v;
  }

  // Endings the side ahead can seldom win.
  const SideFacts& ahead = facts[score > 0 ? 1 : 0];
  if (ahead.crossedSoldiers == 0) {
    const int minors = ahead.horses + ahead.cannons;
    if (ahead.chariots == 0 && minors == 1)
      score = score * w.lonePieceScale / 100;
    else if (ahead.chariots == 1 && minors == 0 && facts[score > 0 ? 0 : 1].chariots == 1)
      score = score * w.chariotPairScale / 100;
  }

  // The tempo bonus goes to the side to move.
  const int own = redToMove ? score : -score;
  return own + w.tempo;
}

}  // namespace vixdida
