/*
 * Generates pseudo-legal moves and tests single moves on a 16-wide board indexed row * 16 + file,
 * where InBoardTable marks the playing area and off-board squares end every ray.
 */
#include "engine/movegen.h"

#include "engine/piece.h"
#include "engine/tables.h"

namespace vixdida {

namespace {

// Appends a move when t is on the board and holds no piece of p's colour.
inline void AddIfLands(const std::uint8_t* b, PieceCode p, int s, int t, Move*& out) {
  if (InBoardTable[t] && CanMoveTo(p, b[t])) *out++ = MakeMoveCode(s, t);
}

// Soldiers are matched by full code, since their direction and river depend on colour; every other
// piece switches on the type bits.
inline void AddPieceMoves(const std::uint8_t* b, int s, PieceCode p, Move*& out) {
  if (p == 14) {  // Red soldier
    AddIfLands(b, p, s, s - 16, out);
    // Rows below 8 are Black's half, so a Red soldier there has crossed the river and may also
    // step sideways; a Black soldier gains this on rows 8 and up.
    if ((s >> 7) == 0) {
      AddIfLands(b, p, s, s - 1, out);
      AddIfLands(b, p, s, s + 1, out);
    }
    return;
  }
  if (p == 22) {  // Black soldier
    AddIfLands(b, p, s, s + 16, out);
    if ((s >> 7) == 1) {
      AddIfLands(b, p, s, s - 1, out);
      AddIfLands(b, p, s, s + 1, out);
    }
    return;
  }
  switch (p & 7) {
    case Chariot:
      for (int d : OrthogonalDeltas) {
        // Empty squares give quiet moves; the first occupied square ends the ray and is taken only
        // when it holds an enemy.
        for (int t = s + d; InBoardTable[t]; t += d) {
          if (b[t] == 0) {
            *out++ = MakeMoveCode(s, t);
            continue;
          }
          if (CanMoveTo(p, b[t])) *out++ = MakeMoveCode(s, t);
          break;
        }
      }
      break;
    case Horse:
      for (int k = 0; k < 4; ++k) {
        // An occupied orthogonal neighbour blocks the horse's leg and cuts off both targets listed
        // for that direction.
        if (b[s + OrthogonalDeltas[k]] != 0) continue;
        AddIfLands(b, p, s, s + HorseDeltas[k][0], out);
        AddIfLands(b, p, s, s + HorseDeltas[k][1], out);
      }
      break;
    case Cannon:
      for (int d : OrthogonalDeltas) {
        int t = s + d;
        for (; InBoardTable[t]; t += d) {
          // The first piece met becomes the screen; only the first piece beyond it may be
          // captured.
          if (b[t] != 0) break;
          *out++ = MakeMoveCode(s, t);
        }
        // t is the screen (or off the board); look for the piece behind it.
        if (!InBoardTable[t]) continue;
        for (t += d; InBoardTable[t]; t += d) {
          if (b[t] == 0) continue;
          if (CanMoveTo(p, b[t])) *out++ = MakeMoveCode(s, t);
          break;
        }
      }
      break;
    case Elephant:
      for (int d : ElephantDeltas) {
        int t = s + d;
        // The elephant needs its midpoint s + d/2 empty and must land on its own half.
        if (InBoardTable[t] && b[s + d / 2] == 0 && CanMoveTo(p, b[t]) && OnOwnHalf(t, p))
          *out++ = MakeMoveCode(s, t);
      }
      break;
    case Advisor:
      for (int d : DiagonalDeltas) {
        int t = s + d;
        if (InPalaceTable[t] && CanMoveTo(p, b[t])) *out++ = MakeMoveCode(s, t);
      }
      break;
    case General:
      for (int d : OrthogonalDeltas) {
        int t = s + d;
        if (InPalaceTable[t] && CanMoveTo(p, b[t])) *out++ = MakeMoveCode(s, t);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void GenerateMoves(Side side, const Board& board, MoveList& list) {
  const std::uint8_t* b = board.data();
  const PieceCode own = side == Side::Red ? RedFlag : BlackFlag;
  Move* out = list.moves;
  // Scans rows 3..12, files 3..11, giving moves in ascending square order.
  for (int row = 3; row <= 12; ++row) {
    for (int s = row * 16 + 3, end = row * 16 + 11; s <= end; ++s) {
      PieceCode p = b[s];
      if (p & own) AddPieceMoves(b, s, p, out);
    }
  }
  list.count = static_cast<int>(out - list.moves);
}

bool IsLegalMove(Move move, const Board& board) {
  const std::uint8_t* b = board.data();
  const int from = MoveFrom(move), to = MoveTo(move);
  const PieceCode p = b[from];
  const PieceCode target = b[to];
  const int d = to - from;

  if (p == 0) return false;
  if (!CanMoveTo(p, target)) return false;  // also rejects from == to

  const int type = p & 7;
  if (type == Chariot || type == Cannon) {
    int step;
    if (SameRow(from, to))
      step = to < from ? -1 : 1;
    else if (SameFile(from, to))
      step = to < from ? -16 : 16;
    else
      return false;
    int q = from + step;
    while (q != to && b[q] == 0) q += step;
    // An empty path reaches to: a chariot may move or capture there, a cannon may only move.
    if (q == to) return type == Chariot || target == 0;
    // A cannon capture needs exactly one screen: skip past the first blocker, then the rest of the
    // path must be empty.
    if (target != 0 && type == Cannon) {
      q += step;
      while (q != to && b[q] == 0) q += step;
      return q == to;
    }
    return false;
  }
  if (type == Horse) {
    // Adding 256 keeps the index non-negative for backward moves; a zero leg means the offset is
    // no horse move.
    int leg = HorseLegTable[d + 256];
    return leg != 0 && b[from + leg] == 0;
  }
  // General (span 1) and advisor (span 2) moves count only inside the palace; landing outside
  // falls through to false.
  if (InPalaceTable[to]) {
    if (type == General) return LegalSpanTable[d + 256] == 1;
    if (type == Advisor) return LegalSpanTable[d + 256] == 2;
  }
  if (type == Elephant)
    return LegalSpanTable[d + 256] == 3 && b[from + d / 2] == 0 && OnOwnHalf(to, p);
  if (p == RedSoldier) return d == -16 || ((from >> 7) == 0 && (d == 1 || d == -1));
  if (p == BlackSoldier) return d == 16 || ((from >> 7) == 1 && (d == 1 || d == -1));
  return false;
}

}  // namespace vixdida
