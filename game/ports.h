// The small interfaces through which the game logic talks to the window.
// The Qt program implements them with widgets; tests implement them with
// fakes. Every call is made on the GUI thread. Texts are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/position.h"
#include "engine/search.h"
#include "engine/search_level.h"
#include "engine/types.h"
#include "game/speed_level.h"
#include "game/translatable_text.h"

namespace vixdida::game {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Picture templates of the sprite board: a PieceCode (8..14, 16..22) names
// the piece picture; MarkTemplate names the selection mark, HintMarkTemplate
// the mark of a hint's two squares.
inline constexpr int MarkTemplate = 0;
inline constexpr int HintMarkTemplate = 1;

// The sprite board 动画框1. Sprites are drawn by layer, then in the order
// they were put there. Presses and the end of a glide are reported by the
// window to GameController::OnBoardPress and GameController::OnGlideEnd.
class SpriteSurface {
 public:
  virtual ~SpriteSurface() = default;
  // Returns a new sprite id (> 0), on layer 0, its top-left corner at (x, y).
  virtual int CreateSprite(int spriteTemplate, int x, int y) = 0;
  virtual void DeleteSprite(int id) = 0;
  virtual void DeleteAllSprites() = 0;
  virtual void SetLayer(int id, int layer) = 0;
  virtual void PlaceSprite(int id, int x, int y) = 0;
  virtual Point SpritePosition(int id) const = 0;
  // Moves the sprite by (dx, dy) along one straight segment, stepPixels a
  // step and at least minIntervalMs between steps; the last step lands
  // exactly on the end. The end is reported with the sprite's id.
  virtual void StartGlide(int id, int dx, int dy, int stepPixels, int minIntervalMs) = 0;
};

// Menu check marks and enabled states of the main window: the only record of
// these settings.
class MenuSettings {
 public:
  virtual ~MenuSettings() = default;
  virtual bool ComputerPlaysRed() const = 0;  // "棋颜色(红)"
  virtual void SetComputerPlaysRed(bool on) = 0;
  virtual bool ComputerPlaysBlack() const = 0;  // "棋颜色(黑)"
  virtual void SetComputerPlaysBlack(bool on) = 0;
  virtual bool BoardFlipped() const = 0;  // "哈哈..(翻转棋盘)"
  virtual void SetBoardFlipped(bool on) = 0;
  // SpeedLevel::None when no speed item is checked.
  virtual game::SpeedLevel SpeedLevel() const = 0;
  virtual void SetSpeedLevel(game::SpeedLevel level) = 0;
  virtual void SetTakeBackEnabled(bool on) = 0;  // "哼哼..(悔棋)"
  virtual void SetHintEnabled(bool on) = 0;      // "提示"
  // "棋规裁判": repetition, perpetual check and chase, and the move limit end games.
  virtual bool RefereeOn() const = 0;
  virtual void SetRefereeOn(bool on) = 0;
  // "强力引擎": the computer thinks with the strong search.
  virtual bool StrongEngineOn() const = 0;
  virtual void SetStrongEngineOn(bool on) = 0;
  // "第一步", "上一步", "下一步", "最后一步" of "棋谱(G)".
  virtual void SetBrowsingEnabled(bool on) = 0;
};

// The labels and the move list box of the main window.
class GameLabels {
 public:
  virtual ~GameLabels() = default;
  virtual void SetStatusText(const TranslatableText& text) = 0;  // 透明标签1
  virtual void SetStatusVisible(bool visible) = 0;
  // 编辑框1: the whole text, or a piece appended at the end (scrolled into view).
  virtual void SetMoveListText(const std::string& text) = 0;
  virtual void AppendMoveListText(const std::string& text) = 0;
  virtual void SetCoordinateTexts(const std::string& top, const std::string& bottom) = 0;
  // Highlights one line of the move list and scrolls it into view: 0 is the
  // first line, n the line of ply n. A click on line n of the list is
  // reported to GameController::BrowseTo(n).
  virtual void SelectMoveListLine(int line) = 0;
};

// Message boxes and the other windows the game opens.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // OK box.
  virtual void ShowMessage(const std::string& caption, const TranslatableText& text) = 0;
  // Yes/No box; true for Yes.
  virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
  // Opens the start dialog "开始参数" modally; its OK calls
  // GameController::ApplyStartOptions.
  virtual void OpenStartOptions() = 0;
  virtual void ActivateMainWindow() = 0;
  // File dialogs of 通用对话框1; nothing when the player cancels.
  virtual std::optional<std::string> AskSaveFileName(const std::string& title) = 0;
  virtual std::optional<std::string> AskOpenFileName(const std::string& title) = 0;
  // The same for game records (PGN files).
  virtual std::optional<std::string> AskSaveRecordFileName(const std::string& title) = 0;
  virtual std::optional<std::string> AskOpenRecordFileName(const std::string& title) = 0;
};

// The system clipboard's text.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

enum class Sound { Check, Capture, Move };

class Sounds {
 public:
  virtual ~Sounds() = default;
  // Starts the sound and returns at once.
  virtual void Play(Sound sound) = 0;
};

// The game before a think, which the strong search reads to judge
// repetitions: its first position and the moves since, the last of them
// leading to the board thought on.
struct GameSoFar {
  Position start;
  std::vector<Move> moves;
};

// The computer's score (Red's view) after one of its moves: the last
// iteration its think reported; `ply` is the move's line in the move list.
struct ScorePoint {
  int ply = 0;
  int redScore = 0;
  bool operator==(const ScorePoint&) const = default;
};

// What the window shows of the computer's thinking.
class AnalysisDisplay {
 public:
  virtual ~AnalysisDisplay() = default;
  // The analysis line below the move list; empty while nothing thinks.
  virtual void SetAnalysisText(const TranslatableText& text) = 0;
  // The points of the score graph "局势图", in the order of the game.
  virtual void SetScoreHistory(const std::vector<ScorePoint>& points) = 0;
};

// The computer's think (a move to play, or a hint). Start copies its inputs
// and searches elsewhere with the search of `level`, leaving out the root
// moves in `excluded`; on the GUI thread `progress` is then called after each
// completed iteration, and `done` once with the chosen move (0 = none). The thinker alone guards
// against stale thinks: after Cancel, or once a new Start has replaced it, a
// think's `progress` and `done` are never called.
class Thinker {
 public:
  using Progress = std::function<void(const SearchIteration&)>;
  using Done = std::function<void(Move)>;
  virtual ~Thinker() = default;
  virtual void Start(const Board& board, Side side, int timeLimitMs, SearchLevel level,
                     GameSoFar game, std::vector<Move> excluded, Progress progress, Done done) = 0;
  virtual void Cancel() = 0;
};

}  // namespace vixdida::game
