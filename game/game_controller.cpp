#include "game/game_controller.h"

#include <algorithm>
#include <string>

#include "engine/legal_moves.h"
#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/tables.h"
#include "files/xq_file.h"
#include "game/notation.h"

namespace vixdida::game {

namespace {

// Pixels of the board component that take presses.
constexpr int MinPressX = 11, MaxPressX = 510;
constexpr int MinPressY = 11, MaxPressY = 566;


struct EndQuestion {
  std::string_view label;
  std::string_view question;
};
struct EndTexts {
  EndQuestion draw, blackWins, redWins;
};

// The end of a game after a move, and after loading a finished position.
constexpr EndTexts EndAfterMove = {{DrawLabel, "和棋，重新开始吗？"},
                                   {BlackWinsLabel, "黑胜，重新开始吗？"},
                                   {RedWinsLabel, "红胜，重新开始吗？"}};
constexpr EndTexts EndAfterLoad = {{DrawLabel, "和棋，差一点点呢!"},
                                   {BlackWinsLabel, "黑胜，再来一局吗？"},
                                   {RedWinsLabel, "红胜，再来一局吗？"}};

// Whether the game is over in `position`, in the words of `texts`.
std::optional<EndQuestion> FindEnd(const Position& position, const EndTexts& texts) {
  switch (GameOutcome(position)) {
    case Outcome::NoAttackingPieces:
      return texts.draw;
    case Outcome::NoLegalMove:
      return position.side == Side::Red ? texts.blackWins : texts.redWins;
    case Outcome::Ongoing:
      break;
  }
  return std::nullopt;
}

}  // namespace

int ThinkTimeForLevel(int level) {
  switch (level) {
    case 1:
      return 20;
    case 2:
      return 200;
    case 3:
      return 800;
    case 4:
      return 2000;
    default:
      return 0;
  }
}

GameController::GameController(SpriteSurface& surface, MenuSettings& menu, GameLabels& labels,
                               Dialogs& dialogs, Sounds& sounds, Thinker& thinker,
                               AnalysisDisplay& analysis)
    : menu_(menu),
      labels_(labels),
      dialogs_(dialogs),
      sounds_(sounds),
      thinker_(thinker),
      analysis_(analysis),
      view_(surface, menu, labels, dialogs) {}

GameController::~GameController() { CancelThink(); }

bool GameController::ComputerPlaysSideToMove() const {
  return RedToMove() ? menu_.ComputerPlaysRed() : menu_.ComputerPlaysBlack();
}

void GameController::OnBoardPress(int x, int y) {
  if (menu_.ComputerPlaysRed() && menu_.ComputerPlaysBlack()) return;
  if (gameOver_ || pieceMoving_ || thinking_) return;
  if (x < MinPressX || x > MaxPressX || y < MinPressY || y > MaxPressY) return;
  if (ComputerPlaysSideToMove()) return;

  const Square s = view_.ViewSquare(PixelToSquare(x, y));
  const PieceCode p = position_.board[s];
  if (RedToMove() ? IsRed(p) : IsBlack(p)) {
    ClearHint();
    selectedSquare_ = s;
    view_.ShowMarks(s, 0);
    return;
  }
  if (selectedSquare_ == 0) return;
  const Move move = MakeMoveCode(selectedSquare_, s);
  if (!IsLegalMove(move, position_.board)) return;
  if (!IsLegal(position_, move)) {
    // The move would leave the general attacked.
    sounds_.Play(Sound::Check);
    return;
  }
  PlayMove(selectedSquare_, s);
}

void GameController::PlayMove(Square from, Square to) {
  CancelThink();  // a hint still searching the position left behind
  ClearHint();
  positionHistory_.push_back(position_.board);
  ++plyCount_;
  labels_.AppendMoveListText(moveList_.Append(MoveToNotation(from, to, position_.board, plyCount_)));
  labels_.SetStatusVisible(false);
  view_.ShowMarks(from, to);
  pieceMoving_ = true;
  selectedSquare_ = 0;
  Play(position_, MakeMoveCode(from, to));
  storedSide_.reset();
  glideTarget_ = view_.ViewSquare(to);
  glidingSprite_ = view_.StartGlide(view_.ViewSquare(from), glideTarget_);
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
  menu_.SetTakeBackEnabled(true);
  const bool captured = view_.EndGlide(spriteId, glideTarget_);

  if (IsInCheck(position_.side, position_.board)) {
    sounds_.Play(Sound::Check);
  } else {
    sounds_.Play(captured ? Sound::Capture : Sound::Move);
  }

  RefreshHintEnabled();
  if (const auto end = FindEnd(position_, EndAfterMove)) {
    AnnounceEnd(end->label, end->question);
  } else {
    StartComputerIfDue();
  }
}

void GameController::AnnounceEnd(std::string_view label, std::string_view question) {
  ShowResult(label);
  // The answer opens the start dialog, which may start a new game at once:
  // nothing of this game may be touched afterwards.
  if (dialogs_.AskYesNo(std::string(label), std::string(question))) dialogs_.OpenStartOptions();
}

void GameController::SetTurn(std::int32_t storedSide) {
  position_.side = SideFromRaw(storedSide);
  position_.halfmoveClock = 0;
  storedSide_ = storedSide;
}

void GameController::PassTurn() {
  position_.side = Opponent(position_.side);
  storedSide_.reset();
}

void GameController::ShowResult(std::string_view label) {
  gameOver_ = true;
  RefreshHintEnabled();
  labels_.SetStatusText(std::string(label));
  labels_.SetStatusVisible(true);
}

void GameController::StartComputerIfDue() {
  if (pieceMoving_ || gameOver_ || thinking_) return;
  if (!ComputerPlaysSideToMove()) return;
  CancelThink();  // a hint gives way to the computer's own think
  ClearHint();
  labels_.SetStatusText(std::string(ThinkingText));
  labels_.SetStatusVisible(true);
  menu_.SetTakeBackEnabled(false);
  thinking_ = true;
  thinkScore_.reset();
  RefreshHintEnabled();
  // With no speed chosen yet the limit is 0, which would let no iteration
  // run: the computer still gets its first iteration.
  thinker_.Start(
      position_.board, position_.side, std::max(ThinkTimeLimit(), 1),
      [this](const SearchIteration& iteration) { OnThinkProgress(iteration); },
      [this](Move move) { OnThinkDone(move); });
}

void GameController::OnThinkDone(Move move) {
  thinking_ = false;
  analysis_.SetAnalysisText({});
  if (!IsLegal(position_, move)) {
    // No move (or a broken one): stay idle rather than play it.
    labels_.SetStatusVisible(false);
    menu_.SetTakeBackEnabled(true);
    RefreshHintEnabled();
    return;
  }
  if (thinkScore_) {
    scoreHistory_.push_back({plyCount_ + 1, *thinkScore_});
    analysis_.SetScoreHistory(scoreHistory_);
  }
  PlayMove(MoveFrom(move), MoveTo(move));
}

void GameController::CancelThink() {
  if (!thinking_ && !hinting_) return;
  thinker_.Cancel();
  thinking_ = false;
  hinting_ = false;
  analysis_.SetAnalysisText({});
  RefreshHintEnabled();
}

void GameController::SetPosition(const Board& snapshot) {
  CancelThink();
  // The glide's sprite goes with all others; its end will not come.
  pieceMoving_ = false;
  glidingSprite_ = 0;
  hintShown_ = false;  // its marks go with all sprites
  position_.board = view_.SetPosition(snapshot);
}

void GameController::ResetGameRecord() {
  gameBegun_ = true;
  selectedSquare_ = 0;
  plyCount_ = 0;
  positionHistory_.clear();
  KeepScoresUpTo(0);
  pieceMoving_ = false;
  gameOver_ = false;
  moveList_.Reset();
  labels_.SetMoveListText(moveList_.Text());
  labels_.SetStatusText(std::string(ThinkingText));
  labels_.SetStatusVisible(false);
}

void GameController::StartGame(bool flipped, bool computerRed, bool computerBlack, Side side,
                               const Board& position) {
  ResetGameRecord();
  menu_.SetComputerPlaysRed(computerRed);
  menu_.SetComputerPlaysBlack(computerBlack);
  menu_.SetBoardFlipped(flipped);
  SetTurn(RawFromSide(side));
  view_.UpdateCoordinateLabels();
  SetPosition(position);
  if (const auto end = FindEnd(position_, EndAfterMove)) {
    ShowResult(end->label);
    return;
  }
  RefreshHintEnabled();
  StartComputerIfDue();
  dialogs_.ActivateMainWindow();
}

void GameController::ApplyStartOptions(const StartOptions& options) {
  // Any speed other than the first three is the slowest one.
  const int level = options.speedLevel >= 1 && options.speedLevel <= 3 ? options.speedLevel : 4;
  menu_.SetSpeedLevel(level);
  bool flipped = false, computerRed = false, computerBlack = false;
  switch (options.firstMove) {
    case StartOptions::FirstMove::Computer:
      flipped = true;
      computerRed = true;
      break;
    case StartOptions::FirstMove::Player:
      computerBlack = true;
      break;
    case StartOptions::FirstMove::ComputerVsComputer:
      computerRed = computerBlack = true;
      break;
    case StartOptions::FirstMove::NoComputer:
      break;
  }
  StartGame(flipped, computerRed, computerBlack, Side::Red, options.startPosition);
}

void GameController::OnStartOptionsCancelled() {
  if (gameBegun_) return;
  labels_.SetStatusText(std::string(HowToBeginText));
  labels_.SetStatusVisible(true);
}

void GameController::ToggleComputerRed() {
  menu_.SetComputerPlaysRed(!menu_.ComputerPlaysRed());
  if (menu_.ComputerPlaysRed() && RedToMove()) StartComputerIfDue();
  menu_.SetComputerPlaysBlack(false);
}

void GameController::ToggleComputerBlack() {
  menu_.SetComputerPlaysBlack(!menu_.ComputerPlaysBlack());
  if (menu_.ComputerPlaysBlack() && !RedToMove()) StartComputerIfDue();
  menu_.SetComputerPlaysRed(false);
}

void GameController::ChooseSpeed(int level) {
  if (level < 1 || level > 4) return;
  menu_.SetSpeedLevel(level);
}

void GameController::TakeBack() {
  if (pieceMoving_) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(TakeBackRefusedMessage));
    return;
  }
  if (plyCount_ >= 1) {
    labels_.SetStatusText(std::string(ThinkingText));
    labels_.SetStatusVisible(false);
    gameOver_ = false;
    selectedSquare_ = 0;
  }
  if (plyCount_ == 1) {
    plyCount_ = 0;
    SetPosition(positionHistory_.front());
    positionHistory_.clear();
    moveList_.Reset();
    labels_.SetMoveListText(moveList_.Text());
    PassTurn();  // back to the side that played the ply
  } else if (plyCount_ >= 2) {
    plyCount_ -= 2;
    moveList_.CutLastTwo();
    labels_.SetMoveListText(moveList_.Text());
    SetPosition(positionHistory_[plyCount_]);
    positionHistory_.resize(plyCount_);
  }
  KeepScoresUpTo(plyCount_);
  RefreshHintEnabled();
  StartComputerIfDue();
}

void GameController::FlipBoard() { view_.FlipBoard(pieceMoving_); }

void GameController::SaveGame() {
  if (!gameBegun_) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(NothingToSaveMessage));
    return;
  }
  const auto path = dialogs_.AskSaveFileName(std::string(SaveTitle));
  if (!path) return;
  if (!files::SaveXqFile(*path, position_.board, SideToMove())) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(SaveFailedMessage));
  }
}

void GameController::LoadGame() {
  const auto path = dialogs_.AskOpenFileName(std::string(OpenTitle));
  if (!path) return;
  const auto loaded = files::LoadXqFile(*path);
  if (!loaded) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(XqRefusalMessage));
    return;
  }
  ResetGameRecord();
  SetTurn(loaded->storedSide);
  SetPosition(loaded->position.board);
  view_.UpdateCoordinateLabels();
  RefreshHintEnabled();

  if (const auto end = FindEnd(position_, EndAfterLoad)) {
    AnnounceEnd(end->label, end->question);
  } else {
    StartComputerIfDue();
  }
}

void GameController::Shutdown() { CancelThink(); }

const Board& GameController::GameBoard() const { return position_.board; }
int GameController::SideToMove() const {
  return storedSide_.value_or(RawFromSide(position_.side));
}
int GameController::PlyCount() const { return plyCount_; }
const std::vector<Board>& GameController::PositionHistory() const { return positionHistory_; }
const std::string& GameController::MoveListText() const { return moveList_.Text(); }
bool GameController::GameOver() const { return gameOver_; }
bool GameController::PieceMoving() const { return pieceMoving_; }
bool GameController::Thinking() const { return thinking_; }
Square GameController::SelectedSquare() const { return selectedSquare_; }
int GameController::ThinkTimeLimit() const { return ThinkTimeForLevel(menu_.SpeedLevel()); }
int GameController::PieceSpriteCount() const {
  return static_cast<int>(view_.PieceSprites().size());
}
const std::vector<PieceSprite>& GameController::PieceSprites() const {
  return view_.PieceSprites();
}

}  // namespace vixdida::game
