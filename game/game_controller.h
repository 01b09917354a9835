// The state machine of one game: presses, moves, glides, the computer's
// turn, new games, taking back, turning the board, saving and loading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/position.h"
#include "engine/types.h"
#include "game/board_view.h"
#include "game/game_texts.h"
#include "game/move_list.h"
#include "game/ports.h"

namespace vixdida::game {

// What the start dialog "开始参数" hands to ApplyStartOptions.
struct StartOptions {
  enum class FirstMove {
    Player,              // 我先走
    Computer,            // 电脑先走
    NoComputer,          // 自己VS自己
    ComputerVsComputer,  // 电脑VS电脑
  };
  FirstMove firstMove = FirstMove::Player;
  int speedLevel = 2;     // 1..4: 猎豹, 兔子, 蜗牛, 乌龟
  Board startPosition{};  // StartPosition
};

// ThinkTimeLimit of each speed level 1..4; 0 for no level chosen.
int ThinkTimeForLevel(int level);

class GameController {
 public:
  GameController(SpriteSurface& surface, MenuSettings& menu, GameLabels& labels, Dialogs& dialogs,
                 Sounds& sounds, Thinker& thinker, AnalysisDisplay& analysis);
  // Cancels a running think, so that its answer never reaches a dead object.
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // Events of the window.
  void OnBoardPress(int x, int y);
  void OnGlideEnd(int spriteId);

  // Menu commands and the start dialog.
  void ApplyStartOptions(const StartOptions& options);
  // The start dialog went away without "确定": while no game has begun, the
  // status label says how to begin one.
  void OnStartOptionsCancelled();
  void StartGame(bool flipped, bool computerRed, bool computerBlack, Side side,
                 const Board& position);
  void ToggleComputerRed();
  void ToggleComputerBlack();
  void ChooseSpeed(int level);  // a speed menu item
  void TakeBack();
  void FlipBoard();
  // "提示" (game_hint.cpp): searches the position for the side to move like a
  // think, then marks the move it found and names it in the status label;
  // plays nothing. Ignored unless HintAvailable().
  void RequestHint();
  void SaveGame();
  void LoadGame();
  // Closing the window or the exit item: a running think is cancelled.
  void Shutdown();

  // Read access for the window and for tests.
  const Board& GameBoard() const;
  int SideToMove() const;
  int PlyCount() const;
  const std::vector<Board>& PositionHistory() const;
  const std::string& MoveListText() const;
  bool GameOver() const;
  bool PieceMoving() const;
  bool Thinking() const;  // ThinkThread is set
  bool HintRunning() const { return hinting_; }
  // No think, hint or glide runs, and a game is on.
  bool HintAvailable() const;
  // The computer's score after each of its moves, cut back with take-backs.
  const std::vector<ScorePoint>& ScoreHistory() const { return scoreHistory_; }
  Square SelectedSquare() const;
  int ThinkTimeLimit() const;
  int PieceSpriteCount() const;
  const std::vector<PieceSprite>& PieceSprites() const;

 private:
  bool RedToMove() const { return position_.side == Side::Red; }
  bool ComputerPlaysSideToMove() const;
  // Starts a fresh position whose side is stored as `storedSide`.
  void SetTurn(std::int32_t storedSide);
  void PassTurn();

  void PlayMove(Square from, Square to);
  void StartComputerIfDue();
  // Shows the result of a finished game and asks whether to start a new one.
  void AnnounceEnd(std::string_view label, std::string_view question);
  void OnThinkDone(Move move);
  // Each completed iteration of the running think or hint.
  void OnThinkProgress(const SearchIteration& iteration);
  void OnHintDone(Move move);
  // Takes the marks and the status text of a shown hint away.
  void ClearHint();
  void RefreshHintEnabled();
  // Cuts the score history to the plies still played and shows it.
  void KeepScoresUpTo(int ply);
  bool IsPlayableMove(Move move) const;
  // Cancels the running think or hint.
  void CancelThink();
  void SetPosition(const Board& snapshot);
  void ResetGameRecord();
  void ShowResult(std::string_view label);

  MenuSettings& menu_;
  GameLabels& labels_;
  Dialogs& dialogs_;
  Sounds& sounds_;
  Thinker& thinker_;
  AnalysisDisplay& analysis_;
  BoardView view_;
  ::vixdida::game::MoveListText moveList_;

  Position position_;
  // The side as the game was given it (a file may store any non-zero value
  // for Red); it stands until the turn first passes.
  std::optional<std::int32_t> storedSide_;
  Square selectedSquare_ = 0;
  bool pieceMoving_ = false;
  bool gameOver_ = false;
  int plyCount_ = 0;
  std::vector<Board> positionHistory_;
  Square glideTarget_ = 0;  // view square
  int glidingSprite_ = 0;
  // ThinkThread: a think is running. The thinker drops the reports and the
  // answer of a think once it is cancelled.
  bool thinking_ = false;
  // A hint is being searched; hintShown_: its marks are on the board.
  bool hinting_ = false;
  bool hintShown_ = false;
  // The last score the running think reported, Red's view.
  std::optional<int> thinkScore_;
  std::vector<ScorePoint> scoreHistory_;
  // A game has been started or loaded; until then there is nothing to save.
  bool gameBegun_ = false;
};

}  // namespace vixdida::game
