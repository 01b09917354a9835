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
#include "game/game_record.h"
#include "game/game_texts.h"
#include "game/move_list.h"
#include "game/notation.h"
#include "game/ports.h"
#include "game/record_pgn.h"
#include "game/referee.h"

namespace vixdida::game {

// Who plays which colour, and which way the board is turned.
struct Seating {
  bool boardFlipped = false;
  bool computerPlaysRed = false;
  bool computerPlaysBlack = false;
};

// What the start dialog "开始参数" hands to ApplyStartOptions.
struct StartOptions {
  enum class FirstMove {
    Player,              // 我先走
    Computer,            // 电脑先走
    NoComputer,          // 自己VS自己
    ComputerVsComputer,  // 电脑VS电脑
  };
  FirstMove firstMove = FirstMove::Player;
  SpeedLevel speedLevel = SpeedLevel::Rabbit;
  Board startPosition{};  // StartPosition
};

class GameController {
 public:
  GameController(SpriteSurface& surface, MenuSettings& menu, GameLabels& labels, Dialogs& dialogs,
                 Sounds& sounds, Thinker& thinker, Clipboard& clipboard, AnalysisDisplay& analysis);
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
  void StartGame(const Seating& seating, Side side, const Board& position);
  void ToggleComputerRed();
  void ToggleComputerBlack();
  void ChooseSpeed(SpeedLevel level);  // a speed menu item
  void ToggleReferee();                // "棋规裁判"
  void ToggleStrongEngine();           // "强力引擎", for the thinks that start after it
  void TakeBack();
  void FlipBoard();
  // "提示" (game_hint.cpp): searches the position for the side to move like a
  // think, then marks the move it found and names it in the status label;
  // plays nothing. Ignored unless HintAvailable().
  void RequestHint();
  void SaveGame();
  void LoadGame();
  // The notation of the move list and the file numbers; the move list is
  // written anew in it. Nothing happens when it is the one in use.
  void SetMoveNotation(MoveNotation notation);
  // The game record menu "棋谱(G)" (game_record_commands.cpp).
  void SaveRecord();
  void OpenRecord();
  void CopyFen();
  // A FEN starts a game from its position, a PGN text opens its game.
  void Paste();
  // Shows the board after `ply` moves (clamped to the game), marks that
  // move and highlights its line; ignored while the computer thinks or a
  // piece glides. A move played there first asks to drop the later moves.
  void BrowseTo(int ply);
  void BrowseFirst();
  void BrowsePrevious();
  void BrowseNext();
  void BrowseLast();
  // Closing the window or the exit item: a running think is cancelled.
  void Shutdown();

  // Read access for the window and for tests.
  const Board& GameBoard() const;
  int SideToMove() const;
  int PlyCount() const;
  // The ply whose position the board shows: PlyCount() unless browsing.
  int ShownPly() const { return browsedPly_.value_or(PlyCount()); }
  bool CanBrowse() const { return !thinking_ && !pieceMoving_; }
  // The board before each move of the game, one per ply, from the record.
  std::vector<Board> PositionHistory() const;
  const GameRecord& Record() const { return record_; }
  // The game as the referee judges it, whether or not it is on.
  const Referee& GameReferee() const;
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
  // Starts the thinker on the position at the chosen speed; its reports go
  // to OnThinkProgress, its move to `done`.
  void StartThinker(Thinker::Done done);
  void OnThinkDone(Move move);
  // Each completed iteration of the running think or hint.
  void OnThinkProgress(const SearchIteration& iteration);
  void OnHintDone(Move move);
  // Takes the marks and the status text of a shown hint away.
  void ClearHint();
  // "提示：炮二平五" for hintMove_ in the move list's notation.
  void ShowHintText();
  void RefreshHintEnabled();
  // Cuts the score history to the plies still played and shows it.
  void KeepScoresUpTo(int ply);
  bool IsPlayableMove(Move move) const;
  // Cancels the running think or hint.
  void CancelThink();
  void SetPosition(const Board& snapshot);
  void ResetGameRecord();
  void ShowResult(std::string_view label);
  // An end by the referee's own rules, when it is on: true when announced.
  bool AnnounceRuleEnd();
  // A game read from a file or the clipboard replaces this one; a refused
  // one is reported and changes nothing.
  bool AdoptRecord(const RecordReading& reading);
  // After a game was loaded: its end is announced, or the computer goes on.
  void ContinueLoadedGame();
  void RebuildMoveList();
  void RefreshBrowsing();
  // Asked before a move on a browsed position: true when the later moves
  // are dropped and the move may go on.
  bool DiscardLaterMoves();

  MenuSettings& menu_;
  GameLabels& labels_;
  Dialogs& dialogs_;
  Sounds& sounds_;
  Thinker& thinker_;
  Clipboard& clipboard_;
  AnalysisDisplay& analysis_;
  BoardView view_;
  ::vixdida::game::MoveListText moveList_;
  MoveNotation notation_ = MoveNotation::Chinese;

  Position position_;
  // The side as the game was given it (a file may store any non-zero value
  // for Red); it stands until the turn first passes.
  std::optional<std::int32_t> storedSide_;
  Square selectedSquare_ = 0;
  bool pieceMoving_ = false;
  bool gameOver_ = false;
  // The game so far: its start and every move. The board above is always a
  // position of it.
  GameRecord record_;
  // The ply shown while looking back through the game; nothing at its end.
  std::optional<int> browsedPly_;
  // The referee's judgement of the record, brought up to date when read.
  mutable Referee referee_;
  Square glideTarget_ = 0;  // view square
  int glidingSprite_ = 0;
  // ThinkThread: a think is running. The thinker drops the reports and the
  // answer of a think once it is cancelled.
  bool thinking_ = false;
  // A hint is being searched; hintMove_: the move of the hint on the board,
  // 0 when none is.
  bool hinting_ = false;
  Move hintMove_ = 0;
  // The last score the running think reported, Red's view.
  std::optional<int> thinkScore_;
  std::vector<ScorePoint> scoreHistory_;
  // A game has been started or loaded; until then there is nothing to save.
  bool gameBegun_ = false;
};

}  // namespace vixdida::game
