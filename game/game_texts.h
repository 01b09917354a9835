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
// The move a hint suggests ("提示：炮二平五").
inline constexpr std::string_view HintPattern = GAME_TEXT("提示：%1");
inline constexpr std::string_view HowToBeginText = GAME_TEXT("按 F2 开始新的一局");
inline constexpr std::string_view NothingToSaveMessage = GAME_TEXT("没有可以保存的局面！");
inline constexpr std::string_view FlipRefusedMessage = GAME_TEXT("正在走子，无法翻转！");
inline constexpr std::string_view TakeBackRefusedMessage = GAME_TEXT("正在走子，无法悔棋！");
inline constexpr std::string_view XqRefusalMessage = GAME_TEXT("不是dida局面文件或文件已损坏！");
inline constexpr std::string_view SaveFailedMessage = GAME_TEXT("保存失败，文件没有写入！");
inline constexpr std::string_view SaveTitle = GAME_TEXT("保存象棋局面文件");
inline constexpr std::string_view OpenTitle = GAME_TEXT("打开象棋局面文件");

// The game record (PGN) and the clipboard.
inline constexpr std::string_view SaveRecordTitle = GAME_TEXT("保存棋谱");
inline constexpr std::string_view OpenRecordTitle = GAME_TEXT("打开棋谱");
inline constexpr std::string_view RecordCannotReadMessage = GAME_TEXT("无法读取棋谱文件！");
inline constexpr std::string_view RecordTooLargeMessage = GAME_TEXT("棋谱文件太大（超过 1 MiB）！");
inline constexpr std::string_view NoRecordMessage = GAME_TEXT("不是棋谱文件！");
inline constexpr std::string_view NeitherFenNorRecordMessage =
    GAME_TEXT("剪贴板里既不是局面（FEN）也不是棋谱！");
inline constexpr std::string_view BadFenPositionMessage = GAME_TEXT("这个局面不能开始对局！");
inline constexpr std::string_view DiscardLaterMovesQuestion =
    GAME_TEXT("要放弃这一步以后的着法，从这里接着走吗？");
// Refusals of a record: %1 is the line or the move number, %2 (or the
// start's %1) the text refused.
inline constexpr std::string_view BrokenTagPattern = GAME_TEXT("棋谱第 %1 行的标签无法识别！");
inline constexpr std::string_view BadFenPattern = GAME_TEXT("棋谱的起始局面「%1」无法识别！");
inline constexpr std::string_view UnreadableMovePattern = GAME_TEXT("棋谱第 %1 步「%2」无法识别！");
inline constexpr std::string_view IllegalMovePattern =
    GAME_TEXT("棋谱第 %1 步「%2」不是合法的着法！");
inline constexpr std::string_view AmbiguousMovePattern =
    GAME_TEXT("棋谱第 %1 步「%2」可指多步着法，无法确定！");
// %1 games in one text, of which the first is read.
inline constexpr std::string_view SeveralGamesPattern =
    GAME_TEXT("文件里有 %1 局棋谱，只读入了第一局。");
inline constexpr std::string_view PersonName = "人";
inline constexpr std::string_view ComputerName = "电脑";

inline constexpr std::string_view DrawLabel = GAME_TEXT("和棋");
inline constexpr std::string_view BlackWinsLabel = GAME_TEXT("黑胜");
inline constexpr std::string_view RedWinsLabel = GAME_TEXT("红胜");

// The analysis line: "深度 7  红优 35"; %1 the depth, %2 the score.
inline constexpr std::string_view AnalysisHeadingPattern = GAME_TEXT("深度 %1  %2");
// The score from Red's side: an advantage of %1, even, or a mate in %1 of
// the mating side's moves.
inline constexpr std::string_view RedAheadPattern = GAME_TEXT("红优 %1");
inline constexpr std::string_view BlackAheadPattern = GAME_TEXT("黑优 %1");
inline constexpr std::string_view EvenScoreText = GAME_TEXT("均势");
inline constexpr std::string_view RedMatesPattern = GAME_TEXT("红方 %1 步杀");
inline constexpr std::string_view BlackMatesPattern = GAME_TEXT("黑方 %1 步杀");

// Ends by the referee ("棋规裁判"), each followed by RestartQuestion.
inline constexpr std::string_view RedPerpetualCheckText = GAME_TEXT("红方长将作负，黑胜！");
inline constexpr std::string_view BlackPerpetualCheckText = GAME_TEXT("黑方长将作负，红胜！");
inline constexpr std::string_view RedPerpetualChaseText = GAME_TEXT("红方长捉作负，黑胜！");
inline constexpr std::string_view BlackPerpetualChaseText = GAME_TEXT("黑方长捉作负，红胜！");
inline constexpr std::string_view RepetitionDrawText = GAME_TEXT("重复局面，和棋！");
inline constexpr std::string_view MoveLimitDrawText = GAME_TEXT("六十回合无吃子，和棋！");
inline constexpr std::string_view RestartQuestion = GAME_TEXT("重新开始吗？");

}  // namespace vixdida::game
