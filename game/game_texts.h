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

// The game record (PGN) and the clipboard.
inline constexpr std::string_view SaveRecordTitle = "保存棋谱";
inline constexpr std::string_view OpenRecordTitle = "打开棋谱";
inline constexpr std::string_view RecordCannotReadMessage = "无法读取棋谱文件！";
inline constexpr std::string_view RecordTooLargeMessage = "棋谱文件太大（超过 1 MiB）！";
inline constexpr std::string_view NoRecordMessage = "不是棋谱文件！";
inline constexpr std::string_view NeitherFenNorRecordMessage =
    "剪贴板里既不是局面（FEN）也不是棋谱！";
inline constexpr std::string_view BadFenPositionMessage = "这个局面不能开始对局！";
inline constexpr std::string_view DiscardLaterMovesQuestion =
    "要放弃这一步以后的着法，从这里接着走吗？";
inline constexpr std::string_view PersonName = "人";
inline constexpr std::string_view ComputerName = "电脑";

inline constexpr std::string_view DrawLabel = "和棋";
inline constexpr std::string_view BlackWinsLabel = "黑胜";
inline constexpr std::string_view RedWinsLabel = "红胜";

// Ends by the referee ("棋规裁判"), each followed by RestartQuestion.
inline constexpr std::string_view RedPerpetualCheckText = "红方长将作负，黑胜！";
inline constexpr std::string_view BlackPerpetualCheckText = "黑方长将作负，红胜！";
inline constexpr std::string_view RedPerpetualChaseText = "红方长捉作负，黑胜！";
inline constexpr std::string_view BlackPerpetualChaseText = "黑方长捉作负，红胜！";
inline constexpr std::string_view RepetitionDrawText = "重复局面，和棋！";
inline constexpr std::string_view MoveLimitDrawText = "六十回合无吃子，和棋！";
inline constexpr std::string_view RestartQuestion = "重新开始吗？";

}  // namespace vixdida::game
