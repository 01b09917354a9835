// The texts the game shows in its labels and message boxes (UTF-8), each
// written once.
#pragma once

#include <string_view>

#include "game/translatable_text.h"

namespace vixdida::game {

// The first line of the move list.
inline constexpr std::string_view MoveListStartText = GAME_TEXT("==开始==   ");
inline constexpr std::string_view InfoCaption = GAME_TEXT("信息：");
// What the status label shows while the computer thinks.
inline constexpr std::string_view ThinkingText = GAME_TEXT("电脑思考中，请稍侯……");
// What the status label shows while no game has begun, and what a save then
// answers.
inline constexpr std::string_view HowToBeginText = GAME_TEXT("按 F2 开始新的一局");
inline constexpr std::string_view NothingToSaveMessage = GAME_TEXT("没有可以保存的局面！");
inline constexpr std::string_view FlipRefusedMessage = GAME_TEXT("正在走子，无法翻转！");
inline constexpr std::string_view TakeBackRefusedMessage = GAME_TEXT("正在走子，无法悔棋！");
inline constexpr std::string_view XqRefusalMessage = GAME_TEXT("不是dida局面文件或文件已损坏！");
inline constexpr std::string_view SaveFailedMessage = GAME_TEXT("保存失败，文件没有写入！");
inline constexpr std::string_view SaveTitle = GAME_TEXT("保存象棋局面文件");
inline constexpr std::string_view OpenTitle = GAME_TEXT("打开象棋局面文件");

inline constexpr std::string_view DrawLabel = GAME_TEXT("和棋");
inline constexpr std::string_view BlackWinsLabel = GAME_TEXT("黑胜");
inline constexpr std::string_view RedWinsLabel = GAME_TEXT("红胜");

}  // namespace vixdida::game
