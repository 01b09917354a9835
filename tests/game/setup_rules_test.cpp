// Where the set-up window lets each piece stand, and which boards may start a
// game with Red to move.
#include "game/setup_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fen.h"
#include "engine/start_positions.h"

namespace vixdida::game {
namespace {

// "e0" style: file a..i, rank 0..9 from Red's side.
Square At(const char* iccs) { return 16 * (12 - (iccs[1] - '0')) + (iccs[0] - 'a') + 3; }

// Returns an empty Board when the FEN doesn't parse, after failing the expectation.
Board FromFen(const char* fen) {
  auto position = ParseFen(fen);
  EXPECT_TRUE(position) << fen;
  return position ? position->board : Board{};
}

// The allowed list must pass CanStandOn and the refused list must fail it; pieces that can reach
// every point have no refused squares.
TEST(SetupRulesTest, EachPieceStandsOnlyWhereItCanEverBe) {
  struct Case {
    PieceCode piece;
    const char* allowed;  // squares, space-separated
    const char* refused;
  };
  const Case cases[] = {
      {8, "d0 e0 f0 d1 e1 f1 d2 e2 f2", "c0 g1 e3 e7 e9"},            // 帅
      {16, "d9 e9 f9 d8 e8 f8 d7 e7 f7", "c9 g8 e6 e2 e0"},           // 将
      {9, "d0 f0 e1 d2 f2", "e0 d1 f1 e2 c1 d9"},                     // 仕
      {17, "d9 f9 e8 d7 f7", "e9 d8 f8 e7 c8 e1"},                    // 士
      {10, "c0 g0 a2 e2 i2 c4 g4", "e0 b1 c2 e4 c5 a7 c9"},           // 相
      {18, "c9 g9 a7 e7 i7 c5 g5", "e9 b8 c7 e5 c4 a2 c0"},           // 象
      {14, "a3 c3 e3 g3 i3 a4 i4 b5 d6 e9 i9", "b3 d4 h4 e2 a0 e1"},  // 兵
      {22, "a6 c6 e6 g6 i6 a5 i5 b4 d3 e0 i0", "b6 d5 h5 e7 a9 e8"},  // 卒
      {11, "a0 e4 i9 e5", ""},                                        // 马
      {19, "a0 e4 i9 e5", ""},                                        // 马
      {12, "a0 e4 i9 e5", ""},                                        // 车
      {20, "a0 e4 i9 e5", ""},                                        // 车
      {13, "a0 e4 i9 e5", ""},                                        // 炮
      {21, "a0 e4 i9 e5", ""},                                        // 炮
  };
  // Splits on spaces and skips empty names, so an empty list yields no squares.
  auto squares = [](const char* list) {
    std::vector<std::string> names;
    std::string name;
    for (const char* p = list;; ++p) {
      if (*p == ' ' || *p == 0) {
        if (!name.empty()) names.push_back(name);
        name.clear();
        if (*p == 0) break;
      } else {
        name += *p;
      }
    }
    return names;
  };
  for (const Case& c : cases) {
    for (const std::string& s : squares(c.allowed))
      EXPECT_TRUE(CanStandOn(c.piece, At(s.c_str()))) << int(c.piece) << " on " << s;
    for (const std::string& s : squares(c.refused))
      EXPECT_FALSE(CanStandOn(c.piece, At(s.c_str()))) << int(c.piece) << " on " << s;
  }
}

// Each Black code is its Red code plus 8 and must reach the same number of squares. Soldiers get
// 55: five squares on each of ranks 3 and 4, plus 45 across the river. Codes 0 and 15 stand
// nowhere.
TEST(SetupRulesTest, AllowedSquareCountsAndTheBorder) {
  // Per kind, the squares a piece can ever reach; nothing off the playing area.
  struct Case {
    PieceCode red;
    int squares;
  };
  for (const Case& c : {Case{8, 9}, Case{9, 5}, Case{10, 7}, Case{11, 90}, Case{12, 90},
                        Case{13, 90}, Case{14, 55}}) {
    for (PieceCode piece : {c.red, static_cast<PieceCode>(c.red + 8)}) {
      int count = 0;
      for (Square s = 0; s < 256; ++s) {
        // The playing area is rows 3 to 12 and files 3 to 11 of the 16-by-16 array, which is 10 by
        // 9 points.
        const bool onBoard = (s >> 4) >= 3 && (s >> 4) <= 12 && (s & 15) >= 3 && (s & 15) <= 11;
        if (CanStandOn(piece, s)) {
          ++count;
          EXPECT_TRUE(onBoard) << int(piece) << " off the board on " << s;
        }
      }
      EXPECT_EQ(count, c.squares) << int(piece);
    }
  }
  EXPECT_FALSE(CanStandOn(0, At("e4")));
  EXPECT_FALSE(CanStandOn(15, At("e4")));
}

// Either general missing is refused. So is any board where Red to move could take Black's general,
// including two generals facing each other on an open file. A Red general left in check is
// allowed.
TEST(SetupRulesTest, StartRefusals) {
  struct Case {
    const char* fen;
    std::optional<std::string_view> refusal;
  };
  const Case cases[] = {
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", std::nullopt},
      {"3k5/9/9/9/9/9/9/9/9/5K3 w", std::nullopt},
      // Red may start in check: it has to answer it.
      {"3k5/9/9/9/9/9/9/9/9/r3K4 w", std::nullopt},
      {"rnbakabnr/9/9/9/9/9/9/9/9/RNBA1ABNR w", MissingGeneralHint},
      {"rnba1abnr/9/9/9/9/9/9/9/9/RNBAKABNR w", MissingGeneralHint},
      {"9/9/9/9/9/9/9/9/9/9 w", MissingGeneralHint},
      // Red's first move would take the black general.
      {"4k4/9/9/9/9/9/9/9/9/4K4 w", BlackInCheckHint},
      {"3k5/9/9/9/9/9/9/9/9/3RK4 w", BlackInCheckHint},
      {"3k5/9/9/3N5/9/9/9/9/9/4K4 w", std::nullopt},
      {"3k5/9/4N4/9/9/9/9/9/9/4K4 w", BlackInCheckHint},
  };
  for (const Case& c : cases) EXPECT_EQ(StartRefusal(FromFen(c.fen)), c.refusal) << c.fen;
}

// Every square starts non-zero, so each square SetupResult clears shows up. Only row 0 and files
// 12 to 15 must be zeroed, and a standard start must pass through unchanged.
TEST(SetupRulesTest, ResultKeepsRowsOneToFifteenAndFilesUpToEleven) {
  Board board{};
  for (int s = 0; s < 256; ++s) board[s] = static_cast<std::uint8_t>(s % 7 + 1);
  const Board result = SetupResult(board);
  for (int s = 0; s < 256; ++s) {
    const int row = s >> 4, file = s & 15;
    const bool kept = row >= 1 && file <= 11;
    EXPECT_EQ(result[s], kept ? board[s] : 0) << s;
  }
  EXPECT_EQ(SetupResult(StandardStart()), StandardStart());
}

}  // namespace
}  // namespace vixdida::game
