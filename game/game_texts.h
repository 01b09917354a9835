// The texts the game shows in its labels and message boxes (UTF-8), each
// written once.
#pragma once

#include <string_view>

namespace vixdida::game {

inline constexpr std::string_view InfoCaption = "信息：";
// What the status label shows while the computer thinks.
inline constexpr std::string_view ThinkingText = "电脑思考中，请稍侯……";
// What the status label shows while no game has begun, and what a save then
// answers.
// Before the move a hint suggests ("提示：炮二平五").
inline constexpr std::string_view HintPrefix = "提示：";
inline constexpr std::string_view HowToBeginText = "按 F2 开始新的一局";
inline constexpr std::string_view NothingToSaveMessage = "没有可以保存的局面！";
inline constexpr std::string_view FlipRefusedMessage = "正在走子，无法翻转！";
inline constexpr std::string_view TakeBackRefusedMessage = "正在走子，无法悔棋！";
inline constexpr std::string_view XqRefusalMessage = "不是dida局面文件或文件已损坏！";
inline constexpr std::string_view SaveFailedMessage = "保存失败，文件没有写入！";
inline constexpr std::string_view SaveTitle = "保存象棋局面文件";
inline constexpr std::string_view OpenTitle = "打开象棋局面文件";

inline constexpr std::string_view DrawLabel = "和棋";
inline constexpr std::string_view BlackWinsLabel = "黑胜";
inline constexpr std::string_view RedWinsLabel = "红胜";

}  // namespace vixdida::game
