#include "engine/game_record.h"

#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/tables.h"
#include "engine/zobrist.h"

namespace vixdida {

namespace {

bool IsChaseTarget(PieceCode mover, PieceCode target) {
  if (target == 0 || IsRed(target) == IsRed(mover)) return false;
  const int type = target & 7;
  return type != General && type != Soldier;
}

}  // namespace

bool ThreatensPiece(const Board& board, Square s) {
  const PieceCode p = board[s];
  const std::uint8_t* b = board.data();
  switch (p & 7) {
    case Chariot:
    case Cannon:
      for (int d : OrthogonalDeltas) {
        int t = s + d;
        while (InBoardTable[t] && b[t] == 0) t += d;
        if (!InBoardTable[t]) continue;
        if ((p & 7) == Chariot) {
          if (IsChaseTarget(p, b[t])) return true;
          continue;
        }
        for (t += d; InBoardTable[t] && b[t] == 0; t += d) {
        }
        if (InBoardTable[t] && IsChaseTarget(p, b[t])) return true;
      }
      return false;
    case Horse:
      for (int k = 0; k < 4; ++k) {
        if (b[s + OrthogonalDeltas[k]] != 0) continue;
        for (int d : HorseDeltas[k])
          if (InBoardTable[s + d] && IsChaseTarget(p, b[s + d])) return true;
      }
      return false;
    case Soldier:
      for (int d : OrthogonalDeltas)
        if (InBoardTable[s + d] && IsChaseTarget(p, b[s + d]) &&
            IsLegalMove(MakeMoveCode(s, s + d), board))
          return true;
      return false;
    default:  // generals, advisors and elephants do not chase
      return false;
  }
}

RecordedPly RecordPosition(const Board& board, bool redToMove, bool capture, Square movedTo) {
  return {PositionKey(board, redToMove), IsInCheck(redToMove ? Side::Red : Side::Black, board), capture,
          movedTo != 0 && ThreatensPiece(board, movedTo)};
}

std::vector<RecordedPly> RecordGame(const Position& start, std::span<const Move> moves) {
  Board board = start.board;
  bool red = start.side == Side::Red;
  std::vector<RecordedPly> plies;
  plies.reserve(moves.size() + 1);
  plies.push_back(RecordPosition(board, red, false));
  for (Move m : moves) {
    const bool capture = MakeMove(board, m) != 0;
    red = !red;
    plies.push_back(RecordPosition(board, red, capture, MoveTo(m)));
  }
  return plies;
}

}  // namespace vixdida
