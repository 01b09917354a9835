/*
 * Runs one game between the menus, the board picture and the thinker. A press selects a piece or
 * tries a move. PlayMove records the move, writes its move-list line, updates the position and
 * starts the glide. OnGlideEnd, reported by the surface or called directly when there is no
 * sprite, plays the sound, checks for an end and may start the computer. The computer's think ends
 * in OnThinkDone, which plays its move through the same PlayMove. The flags pieceMoving_,
 * thinking_, hinting_, gameOver_ and browsedPly_ gate presses, take-backs and new thinks.
 */
#include "game/game_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/legal_moves.h"
#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/tables.h"
#include "files/xq_file.h"
#include "game/notation.h"
#include "game/translatable_text.h"

namespace vixdida::game {

namespace {

// Pixels of the board component that take presses.

struct EndQuestion {
  // The status label, the yes/no question asked after it, and the result written into the record's
  // tags.
  std::string_view label;
  std::string_view question;
  GameResult result;
};
struct EndTexts {
  EndQuestion draw, blackWins, redWins;
};

// The end of a game after a move, and after loading a finished position.
constexpr EndTexts EndAfterMove = {
    {DrawLabel, GAME_TEXT("和棋，重新开始吗？"), GameResult::Draw},
    {BlackWinsLabel, GAME_TEXT("黑胜，重新开始吗？"), GameResult::BlackWins},
    {RedWinsLabel, GAME_TEXT("红胜，重新开始吗？"), GameResult::RedWins}};
// The same labels and results, with the questions ContinueLoadedGame asks about a file whose
// position is already finished.
constexpr EndTexts EndAfterLoad = {
    {DrawLabel, GAME_TEXT("和棋，差一点点呢!"), GameResult::Draw},
    {BlackWinsLabel, GAME_TEXT("黑胜，再来一局吗？"), GameResult::BlackWins},
    {RedWinsLabel, GAME_TEXT("红胜，再来一局吗？"), GameResult::RedWins}};

// Whether the game is over in `position`, in the words of `texts`.
std::optional<EndQuestion> FindEnd(const Position& position, const EndTexts& texts) {
  switch (GameOutcome(position)) {
    case Outcome::NoAttackingPieces:
      return texts.draw;
    case Outcome::NoLegalMove:
      // The side to move has no move and loses, so Red to move means Black wins.
      return position.side == Side::Red ? texts.blackWins : texts.redWins;
    case Outcome::Ongoing:
      break;
  }
  return std::nullopt;
}

// What the window says when the referee ends a game: the label and the
// rule; nothing for the ends FindEnd already names.
std::optional<std::pair<std::string_view, std::string_view>> RuleEndTexts(const Verdict& verdict) {
  // For a draw verdict, redLoses is false and winner names Red, but winner is used only by the
  // perpetual cases.
  const bool redLoses = verdict.result == GameResult::BlackWins;
  const std::string_view winner = redLoses ? BlackWinsLabel : RedWinsLabel;
  switch (verdict.reason) {
    case EndReason::PerpetualCheck:
      // The rule text names the side that kept checking, which is the side that loses.
      return std::pair{winner, redLoses ? RedPerpetualCheckText : BlackPerpetualCheckText};
    case EndReason::PerpetualChase:
      return std::pair{winner, redLoses ? RedPerpetualChaseText : BlackPerpetualChaseText};
    case EndReason::Repetition:
      return std::pair{DrawLabel, RepetitionDrawText};
    case EndReason::MoveLimit:
      return std::pair{DrawLabel, MoveLimitDrawText};
    // Any other reason makes AnnounceRuleEnd return false, so OnGlideEnd goes on to start the
    // computer.
    default:
      return std::nullopt;
  }
}

}  // namespace

GameController::GameController(SpriteSurface& surface, MenuSettings& menu, GameLabels& labels,
                               Dialogs& dialogs, Sounds& sounds, Thinker& thinker,
                               Clipboard& clipboard, AnalysisDisplay& analysis)
    : menu_(menu),
      labels_(labels),
      dialogs_(dialogs),
      sounds_(sounds),
      thinker_(thinker),
      clipboard_(clipboard),
      analysis_(analysis),
      view_(surface, menu, labels, dialogs) {}

// Stops a running think or hint before the controller is gone, because the thinker's callbacks
// capture this.
GameController::~GameController() { CancelThink(); }

bool GameController::ComputerPlaysSideToMove() const {
  return RedToMove() ? menu_.ComputerPlaysRed() : menu_.ComputerPlaysBlack();
}

void GameController::OnBoardPress(int x, int y) {
  // With the computer on both sides, presses are ignored outright.
  if (menu_.ComputerPlaysRed() && menu_.ComputerPlaysBlack()) return;
  // A finished game can go on from an earlier ply.
  if ((gameOver_ && !browsedPly_) || pieceMoving_ || thinking_) return;
  if (!TakesPress(x, y)) return;
  if (ComputerPlaysSideToMove()) return;

  // The pixel gives a view square, and ViewSquare turns it back into a board square on a turned
  // board.
  const Square s = view_.ViewSquare(PixelToSquare(x, y));
  const PieceCode p = position_.board[s];
  // A press on one of the mover's own pieces always reselects, even with a piece already selected,
  // so a move onto an own piece is never tried.
  if (RedToMove() ? IsRed(p) : IsBlack(p)) {
    ClearHint();
    selectedSquare_ = s;
    view_.ShowMarks(s, 0);
    return;
  }
  if (selectedSquare_ == 0) return;
  const Move move = MakeMoveCode(selectedSquare_, s);
  // IsLegalMove checks the piece's movement on the board alone; IsLegal then checks the move in
  // the whole position.
  if (!IsLegalMove(move, position_.board)) return;
  if (!IsLegal(position_, move)) {
    // The move would leave the general attacked.
    sounds_.Play(Sound::Check);
    return;
  }
  // While an earlier ply is browsed, the later moves must be discarded first; if DiscardLaterMoves
  // refuses, nothing is played.
  if (browsedPly_ && !DiscardLaterMoves()) return;
  PlayMove(selectedSquare_, s);
}

void GameController::PlayMove(Square from, Square to) {
  // A computer move always writes ComputerName into the mover's name tag, while a person's move
  // only fills an empty one.
  std::string& player = RedToMove() ? record_.tags.red : record_.tags.black;
  if (thinking_) {
    player = ComputerName;
  } else if (player.empty()) {
    player = PersonName;
  }
  // Cleared first so that CancelThink below cancels only a hint, not the think whose move is being
  // played.
  thinking_ = false;
  CancelThink();  // a hint still searching the position left behind
  ClearHint();
  browsedPly_.reset();
  record_.Append(MakeMoveCode(from, to));
  // The line is written from the board before the move and numbered with the ply count that Append
  // has just raised.
  labels_.AppendMoveListText(
      moveList_.Append(MoveLine(from, to, position_.board, record_.PlyCount(), notation_)));
  labels_.SetStatusVisible(false);
  view_.ShowMarks(from, to);
  pieceMoving_ = true;
  selectedSquare_ = 0;
  // The position changes only after the move's text has been built from the old board.
  Play(position_, MakeMoveCode(from, to));
  // Once a move is played, the side read from a file no longer applies, and SideToMove falls back
  // to the position's side.
  storedSide_.reset();
  // Kept as a view square so that OnGlideEnd can look for a captured sprite there.
  glideTarget_ = view_.ViewSquare(to);
  glidingSprite_ = view_.StartGlide(view_.ViewSquare(from), glideTarget_);
  RefreshBrowsing();
  RefreshHintEnabled();
  // Without a sprite nothing will report the end of the glide: finish now so
  // the game cannot stall.
  if (glidingSprite_ == 0) OnGlideEnd(0);
}

void GameController::OnGlideEnd(int spriteId) {
  // Ends of glides whose sprite a new position has deleted, or that are
  // reported twice, belong to no move in progress.
  if (!pieceMoving_ || spriteId != glidingSprite_) return;
  pieceMoving_ = false;
  glidingSprite_ = 0;
  // Take-back becomes possible again only once the glide has ended.
  menu_.SetTakeBackEnabled(true);
  RefreshBrowsing();
  const bool captured = view_.EndGlide(spriteId, glideTarget_);

  // A check sound takes priority over the capture or move sound.
  if (IsInCheck(position_.side, position_.board)) {
    sounds_.Play(Sound::Check);
  } else {
    sounds_.Play(captured ? Sound::Capture : Sound::Move);
  }

  RefreshHintEnabled();
  // The order matters: mate or no legal move first, then the referee's rule ends, and only when
  // neither ends the game may the computer move.
  if (const auto end = FindEnd(position_, EndAfterMove)) {
    record_.tags.result = end->result;
    AnnounceEnd(end->label, end->question);
  } else if (!AnnounceRuleEnd()) {
    StartComputerIfDue();
  }
}

bool GameController::AnnounceRuleEnd() {
  if (!menu_.RefereeOn()) return false;
  const auto texts = RuleEndTexts(GameReferee().Judgement());
  if (!texts) return false;
  AnnounceEnd(texts->first, std::string(texts->second) + std::string(RestartQuestion));
  return true;
}

void GameController::AnnounceEnd(std::string_view label, std::string_view question) {
  ShowResult(label);
  // The answer opens the start dialog, which may start a new game at once:
  // nothing of this game may be touched afterwards.
  if (dialogs_.AskYesNo(std::string(label), std::string(question))) dialogs_.OpenStartOptions();
}

// Used for a new game or a loaded file. The raw value is kept so that a save writes it back
// unchanged; a stored 5 stays 5.
void GameController::SetTurn(std::int32_t storedSide) {
  position_.side = SideFromRaw(storedSide);
  position_.halfmoveClock = 0;
  storedSide_ = storedSide;
}

// Changes only the side, and the raw file value is dropped with it.
void GameController::PassTurn() {
  position_.side = Opponent(position_.side);
  storedSide_.reset();
}

void GameController::ShowResult(std::string_view label) {
  // Set before RefreshHintEnabled so that the hint's state sees the finished game.
  gameOver_ = true;
  RefreshHintEnabled();
  labels_.SetStatusText(std::string(label));
  labels_.SetStatusVisible(true);
}

void GameController::StartComputerIfDue() {
  // Nothing starts during a glide, after the end, during a think, or while an earlier ply is
  // browsed.
  if (pieceMoving_ || gameOver_ || thinking_ || browsedPly_) return;
  if (!ComputerPlaysSideToMove()) return;
  CancelThink();  // a hint gives way to the computer's own think
  ClearHint();
  labels_.SetStatusText(std::string(ThinkingText));
  labels_.SetStatusVisible(true);
  // Re-enabled either by OnThinkDone's give-up path or by OnGlideEnd after the computer's move.
  menu_.SetTakeBackEnabled(false);
  thinking_ = true;
  // Cleared so that a score from an earlier think is not stored for this move.
  thinkScore_.reset();
  RefreshBrowsing();
  RefreshHintEnabled();
  StartThinker([this](Move move) { OnThinkDone(move); });
}

void GameController::StartThinker(Thinker::Done done) {
  // With no speed chosen yet the limit is 0, which would let no iteration
  // run: the computer still gets its first iteration.
  // With the referee on, moves that lose by its rules are left out.
  // The strong search also reads the game so far, for its repetitions.
  const SearchLevel level = menu_.StrongEngineOn() ? SearchLevel::Strong : SearchLevel::Classic;
  // The game so far is passed as its start plus its moves, and the list of losing moves is empty
  // when the referee is off.
  thinker_.Start(
      position_.board, position_.side, std::max(ThinkTimeLimit(), 1), level,
      {record_.Start(), record_.Moves()},
      menu_.RefereeOn() ? GameReferee().LosingMoves() : std::vector<Move>{},
      [this](const SearchIteration& iteration) { OnThinkProgress(iteration); }, std::move(done));
}

void GameController::OnThinkDone(Move move) {
  analysis_.SetAnalysisText({});
  if (!IsLegal(position_, move)) {
    // No move (or a broken one): stay idle rather than play it.
    thinking_ = false;
    labels_.SetStatusVisible(false);
    menu_.SetTakeBackEnabled(true);
    RefreshBrowsing();
    RefreshHintEnabled();
    return;
  }
  if (thinkScore_) {
    // The score belongs to the ply the move is about to take: with 6 plies played it is filed
    // under ply 7, because PlayMove appends the move next.
    scoreHistory_.push_back({record_.PlyCount() + 1, *thinkScore_});
    analysis_.SetScoreHistory(scoreHistory_);
  }
  PlayMove(MoveFrom(move), MoveTo(move));
}

void GameController::CancelThink() {
  // Does nothing unless a think or hint is running; otherwise both flags are cleared together.
  if (!thinking_ && !hinting_) return;
  thinker_.Cancel();
  thinking_ = false;
  hinting_ = false;
  analysis_.SetAnalysisText({});
  RefreshBrowsing();
  RefreshHintEnabled();
}

void GameController::SetPosition(const Board& snapshot) {
  CancelThink();
  // The glide's sprite goes with all others; its end will not come.
  pieceMoving_ = false;
  glidingSprite_ = 0;
  ClearHint();
  RefreshBrowsing();
  // The game keeps the board the view actually shows, so any stray bytes or off-area pieces the
  // view dropped are dropped here too.
  position_.board = view_.SetPosition(snapshot);
}

void GameController::ResetGameRecord() {
  // From now on a save is allowed, and a cancelled start dialog no longer shows the how-to text.
  gameBegun_ = true;
  selectedSquare_ = 0;
  record_ = GameRecord();
  browsedPly_.reset();
  KeepScoresUpTo(0);
  pieceMoving_ = false;
  gameOver_ = false;
  moveList_.Reset();
  labels_.SetMoveListText(moveList_.Text());
  labels_.SetStatusText(std::string(ThinkingText));
  labels_.SetStatusVisible(false);
}

void GameController::StartGame(const Seating& seating, Side side, const Board& position) {
  ResetGameRecord();
  menu_.SetComputerPlaysRed(seating.computerPlaysRed);
  menu_.SetComputerPlaysBlack(seating.computerPlaysBlack);
  // The flip is set before the labels and sprites are built, so both use the new orientation.
  menu_.SetBoardFlipped(seating.boardFlipped);
  SetTurn(RawFromSide(side));
  view_.UpdateCoordinateLabels();
  SetPosition(position);
  // Built after SetTurn and SetPosition, so the record starts from the new board and side.
  record_ = GameRecord(position_);
  // A finished start position shows its result without asking a question, and no computer think is
  // started.
  if (const auto end = FindEnd(position_, EndAfterMove)) {
    record_.tags.result = end->result;
    ShowResult(end->label);
    return;
  }
  RefreshHintEnabled();
  StartComputerIfDue();
  dialogs_.ActivateMainWindow();
}

void GameController::ApplyStartOptions(const StartOptions& options) {
  // No speed chosen is the slowest one.
  menu_.SetSpeedLevel(options.speedLevel == SpeedLevel::None ? SpeedLevel::Tortoise
                                                             : options.speedLevel);
  Seating seating;
  switch (options.firstMove) {
    case StartOptions::FirstMove::Computer:
      // The computer takes Red and the board is turned, so the person's Black pieces are at the
      // bottom.
      seating = {.boardFlipped = true, .computerPlaysRed = true};
      break;
    case StartOptions::FirstMove::Player:
      seating = {.computerPlaysBlack = true};
      break;
    case StartOptions::FirstMove::ComputerVsComputer:
      seating = {.computerPlaysRed = true, .computerPlaysBlack = true};
      break;
    case StartOptions::FirstMove::NoComputer:
      break;
  }
  // Every start from the dialog gives Red the first move.
  StartGame(seating, Side::Red, options.startPosition);
}

void GameController::OnStartOptionsCancelled() {
  // Once a game has begun, cancelling the dialog changes nothing.
  if (gameBegun_) return;
  labels_.SetStatusText(std::string(HowToBeginText));
  labels_.SetStatusVisible(true);
}

void GameController::ToggleComputerRed() {
  menu_.SetComputerPlaysRed(!menu_.ComputerPlaysRed());
  // Switching Red's computer on starts it at once if Red is to move; Black's computer is then
  // switched off, whatever its state was.
  if (menu_.ComputerPlaysRed() && RedToMove()) StartComputerIfDue();
  menu_.SetComputerPlaysBlack(false);
}

void GameController::ToggleComputerBlack() {
  menu_.SetComputerPlaysBlack(!menu_.ComputerPlaysBlack());
  if (menu_.ComputerPlaysBlack() && !RedToMove()) StartComputerIfDue();
  menu_.SetComputerPlaysRed(false);
}

void GameController::ChooseSpeed(SpeedLevel level) {
  // None is ignored, so the current speed stays.
  if (level == SpeedLevel::None) return;
  menu_.SetSpeedLevel(level);
}

void GameController::TakeBack() {
  if (pieceMoving_) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(TakeBackRefusedMessage));
    return;
  }
  const int plies = record_.PlyCount();
  if (plies >= 1) {
    labels_.SetStatusText(std::string(ThinkingText));
    labels_.SetStatusVisible(false);
    gameOver_ = false;
    selectedSquare_ = 0;
    // One ply back to the side that played it, otherwise two plies back to
    // the same side.
    const int kept = plies == 1 ? 0 : plies - 2;
    if (plies == 1) {
      moveList_.Reset();
    } else {
      moveList_.CutLastTwo();
    }
    labels_.SetMoveListText(moveList_.Text());
    record_.Truncate(kept);
    record_.tags.result = GameResult::Unfinished;
    browsedPly_.reset();
    // The board, side and halfmove clock come back from the record; SetPosition cancels any think
    // and rebuilds the sprites first.
    const Position back = record_.PositionAt(kept);
    SetPosition(back.board);
    position_.side = back.side;
    position_.halfmoveClock = back.halfmoveClock;
    storedSide_.reset();
  }
  // Runs even when there are no plies; afterwards the computer may move if it plays the side now
  // to move.
  KeepScoresUpTo(record_.PlyCount());
  RefreshHintEnabled();
  StartComputerIfDue();
}

void GameController::ToggleReferee() { menu_.SetRefereeOn(!menu_.RefereeOn()); }

void GameController::ToggleStrongEngine() { menu_.SetStrongEngineOn(!menu_.StrongEngineOn()); }

void GameController::FlipBoard() { view_.FlipBoard(pieceMoving_); }

void GameController::SaveGame() {
  if (!gameBegun_) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(NothingToSaveMessage));
    return;
  }
  const auto path = dialogs_.AskSaveFileName(std::string(SaveTitle));
  if (!path) return;
  // Only the current board and side are written, not the moves. The side is the file's raw value
  // as long as no move has been played since loading.
  if (!files::SaveXqFile(*path, position_.board, SideToMove())) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(SaveFailedMessage));
  }
}

void GameController::LoadGame() {
  const auto path = dialogs_.AskOpenFileName(std::string(OpenTitle));
  if (!path) return;
  const auto loaded = files::LoadXqFile(*path);
  // A refused file leaves the current game as it was.
  if (!loaded) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(XqRefusalMessage));
    return;
  }
  // Follows the same order as StartGame, but the board keeps its current orientation from the
  // menu.
  ResetGameRecord();
  SetTurn(loaded->storedSide);
  SetPosition(loaded->position.board);
  record_ = GameRecord(position_);
  view_.UpdateCoordinateLabels();
  RefreshHintEnabled();
  ContinueLoadedGame();
}

void GameController::ContinueLoadedGame() {
  // A loaded position that is already finished is announced with EndAfterLoad's words; otherwise
  // the computer may move at once.
  if (const auto end = FindEnd(position_, EndAfterLoad)) {
    record_.tags.result = end->result;
    AnnounceEnd(end->label, end->question);
  } else {
    StartComputerIfDue();
  }
}

void GameController::SetMoveNotation(MoveNotation notation) {
  if (notation == notation_) return;
  notation_ = notation;
  view_.SetMoveNotation(notation);
  RebuildMoveList();
  if (browsedPly_) labels_.SelectMoveListLine(*browsedPly_);
  if (hintMove_) ShowHintText();
}

void GameController::Shutdown() { CancelThink(); }

const Board& GameController::GameBoard() const { return position_.board; }
// The raw side from a file takes precedence until a move or PassTurn clears it.
int GameController::SideToMove() const { return storedSide_.value_or(RawFromSide(position_.side)); }
int GameController::PlyCount() const { return record_.PlyCount(); }
std::vector<Board> GameController::PositionHistory() const { return record_.BoardsBeforeMoves(); }

const Referee& GameController::GameReferee() const {
  // The referee follows the record: moves added since it last looked are fed
  // to it, and a record that went another way is judged afresh.
  const auto& moves = record_.Moves();
  // This const method still updates referee_, which is brought in step with the record lazily.
  const auto judged = referee_.Moves();
  // For example, with 10 judged moves and a record of 12 beginning with them, 2 moves are added.
  // After a take-back to 8, the referee starts over and is fed all 8.
  const bool extends = referee_.Start() == record_.Start() && judged.size() <= moves.size() &&
                       std::equal(judged.begin(), judged.end(), moves.begin());
  if (!extends) referee_.Reset(record_.Start());
  for (std::size_t i = referee_.Moves().size(); i < moves.size(); ++i) referee_.AddMove(moves[i]);
  return referee_;
}
const std::string& GameController::MoveListText() const { return moveList_.Text(); }
bool GameController::GameOver() const { return gameOver_; }
bool GameController::PieceMoving() const { return pieceMoving_; }
bool GameController::Thinking() const { return thinking_; }
Square GameController::SelectedSquare() const { return selectedSquare_; }
int GameController::ThinkTimeLimit() const { return ThinkTimeMs(menu_.SpeedLevel()); }
int GameController::PieceSpriteCount() const {
  return static_cast<int>(view_.PieceSprites().size());
}
const std::vector<PieceSprite>& GameController::PieceSprites() const {
  return view_.PieceSprites();
}

}  // namespace vixdida::game
