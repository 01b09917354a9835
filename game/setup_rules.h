// What the set-up window may put where, and what a set-up board needs before
// a game can start from it with Red to move.
#pragma once

#include <optional>
#include <string_view>

#include "engine/types.h"
#include "game/translatable_text.h"

namespace vixdida::game {

inline constexpr std::string_view PlacementRefusedHint = GAME_TEXT("该棋子不能出现在这里！");
inline constexpr std::string_view MissingGeneralHint = GAME_TEXT("帅和将都必须在棋盘上！");
inline constexpr std::string_view BlackInCheckHint =
    GAME_TEXT("红方先走，黑将不能正被将军或与帅照面！");
// Asked when the set-up window is closed on such a board.
inline constexpr std::string_view DiscardSetupQuestion =
    GAME_TEXT("这个局面不能开始对局，放弃修改吗？");

// Whether `piece` can ever stand on the playing square `square`: a general on
// the nine points of its own palace, an advisor on its five palace points, an
// elephant on its seven points of its own half, a soldier never behind its
// starting rank and on its own half only on the five starting files; horses,
// chariots and cannons anywhere. False off the playing area.
bool CanStandOn(PieceCode piece, Square square);

// Why a game cannot start from `board` with Red to move, or nothing: both
// generals must stand, and Black must not be in check already (the first move
// would take its general).
std::optional<std::string_view> StartRefusal(const Board& board);

// The board handed to the start dialog: rows 1..15, files 0..11 of `board`,
// zero everywhere else.
Board SetupResult(const Board& board);

}  // namespace vixdida::game
