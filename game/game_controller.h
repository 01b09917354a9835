// The state machine of one game: presses, moves, glides, the computer's
// turn, new games, taking back, turning the board, saving and loading.
#pragma once

#include <string>
#include <vector>

#include "engine/types.h"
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
  int speedLevel = 2;   // 1..4: 猎豹, 兔子, 蜗牛, 乌龟
  Board startPosition{};  // StartPosition
};

// ThinkTimeLimit of each speed level 1..4.
int ThinkTimeForLevel(int level);

class GameController {
 public:
  GameController(SpriteSurface& surface, MenuSettings& menu, GameLabels& labels,
                 Dialogs& dialogs, Sounds& sounds, Thinker& thinker);

  // Events of the window.
  void OnBoardPress(int x, int y);
  void OnGlideEnd(int spriteId);

  // Menu commands and the start dialog.
  void ApplyStartOptions(const StartOptions& options);
  void StartGame(bool flipped, bool computerRed, bool computerBlack, Side side,
                 const Board& position);
  void ToggleComputerRed();
  void ToggleComputerBlack();
  void ChooseSpeed(int level);  // a speed menu item
  void TakeBack();
  void FlipBoard();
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
  Square SelectedSquare() const;
  int ThinkTimeLimit() const;
  int PieceSpriteCount() const;
};

}  // namespace vixdida::game
