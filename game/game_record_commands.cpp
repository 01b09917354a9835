// GameController: the game record menu "棋谱(G)": saving and opening PGN
// files, FEN and PGN on the clipboard, and browsing through the game.
#include <algorithm>
#include <string>

#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "files/pgn.h"
#include "game/game_controller.h"
#include "game/notation.h"

namespace vixdida::game {

namespace {

// Only space, tab, CR and LF count as blank; the FEN parser gets the trimmed text.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void GameController::SaveRecord() {
  const auto path = dialogs_.AskSaveRecordFileName(std::string(SaveRecordTitle));
  if (!path) return;
  // A copy, so the defaulted tags below go only into the file and record_ keeps its empty tags.
  GameRecord record = record_;
  // A side no move was played for yet is named by the menu.
  if (record.tags.red.empty())
    record.tags.red = menu_.ComputerPlaysRed() ? ComputerName : PersonName;
  if (record.tags.black.empty()) {
    record.tags.black = menu_.ComputerPlaysBlack() ? ComputerName : PersonName;
  }
  if (record.tags.date.empty()) record.tags.date = TodayAsPgnDate();
  // The moves are written in ICCS form, whatever notation the move list shows.
  if (!files::SavePgnFile(*path, RecordToPgn(record, MoveFormat::Iccs))) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(SaveFailedMessage));
  }
}

void GameController::OpenRecord() {
  const auto path = dialogs_.AskOpenRecordFileName(std::string(OpenRecordTitle));
  if (!path) return;
  AdoptRecord(LoadRecordFile(*path));
}

void GameController::CopyFen() { clipboard_.SetText(ToFen(position_)); }

void GameController::Paste() {
  const std::string text = clipboard_.Text();
  // The clipboard is tried as a FEN first; only when that fails is it read as a PGN text,
  // untrimmed.
  if (const auto position = ParseFen(Trimmed(text))) {
    // A FEN that parses but describes a position no game can start from is refused here, before
    // anything is replaced.
    if (!CanStartFrom(*position)) {
      dialogs_.ShowMessage(std::string(InfoCaption), std::string(BadFenPositionMessage));
      return;
    }
    // A FEN becomes a one-game record with no moves, so AdoptRecord handles it like an opened
    // file.
    RecordReading reading;
    reading.record = GameRecord(*position);
    reading.gamesInText = 1;
    AdoptRecord(reading);
    return;
  }
  const RecordReading reading = ReadRecordText(text);
  // Text with no tag whose first word is no move is not a game record.
  const bool noRecord = reading.refusal.kind == RecordRefusal::Kind::NoGame ||
                        (reading.refusal.kind == RecordRefusal::Kind::UnreadableMove &&
                         reading.refusal.ply == 1 && files::ParsePgn(text).game.tags.empty());
  // Example: plain prose whose first word reads as move 1 and which has no tags gets this message
  // instead of an unreadable-move refusal.
  if (noRecord) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(NeitherFenNorRecordMessage));
    return;
  }
  AdoptRecord(reading);
}

bool GameController::AdoptRecord(const RecordReading& reading) {
  // A refused reading returns before ResetGameRecord, so the game on the board is left untouched.
  if (!reading.Ok()) {
    dialogs_.ShowMessage(std::string(InfoCaption), RefusalMessage(reading.refusal));
    return false;
  }
  ResetGameRecord();
  record_ = reading.record;
  // The board, side and halfmove clock are taken from the replayed last position; storedSide_ is
  // cleared so no stored side from an older game outlives it.
  const Position last = record_.PositionAt(record_.PlyCount());
  SetPosition(last.board);
  position_.side = last.side;
  position_.halfmoveClock = last.halfmoveClock;
  storedSide_.reset();
  view_.UpdateCoordinateLabels();
  RebuildMoveList();
  // The last move of the record is marked; a record without moves gets no marks here.
  if (!record_.Moves().empty()) {
    view_.ShowMarks(MoveFrom(record_.Moves().back()), MoveTo(record_.Moves().back()));
  }
  if (reading.gamesInText > 1) {
    dialogs_.ShowMessage(std::string(InfoCaption), SeveralGamesMessage(reading.gamesInText));
  }
  // Runs last, after the board, move list and any message are set, because it may announce the end
  // or start the computer on this position.
  ContinueLoadedGame();
  return true;
}

// Replays from the start because each line needs the board before its move; lines are numbered
// from 1.
void GameController::RebuildMoveList() {
  moveList_.Reset();
  Position position = record_.Start();
  for (int i = 0; i < record_.PlyCount(); ++i) {
    const Move move = record_.Moves()[static_cast<std::size_t>(i)];
    moveList_.Append(MoveLine(MoveFrom(move), MoveTo(move), position.board, i + 1, notation_));
    Play(position, move);
  }
  labels_.SetMoveListText(moveList_.Text());
}

void GameController::RefreshBrowsing() { menu_.SetBrowsingEnabled(CanBrowse()); }

void GameController::BrowseTo(int ply) {
  if (!CanBrowse()) return;
  ply = std::clamp(ply, 0, record_.PlyCount());
  // Choosing the ply already shown leaves the board alone but still selects its line and refreshes
  // the menu.
  if (ply != ShownPly()) {
    const Position shown = record_.PositionAt(ply);
    SetPosition(shown.board);
    position_.side = shown.side;
    position_.halfmoveClock = shown.halfmoveClock;
    selectedSquare_ = 0;
    // Reaching the last ply ends browsing, so ShownPly falls back to PlyCount and a hint becomes
    // possible again.
    if (ply < record_.PlyCount()) {
      browsedPly_ = ply;
    } else {
      browsedPly_.reset();
    }
    if (ply > 0) {
      const Move move = record_.Moves()[static_cast<std::size_t>(ply - 1)];
      view_.ShowMarks(MoveFrom(move), MoveTo(move));
    }
  }
  labels_.SelectMoveListLine(ply);
  RefreshHintEnabled();
  // Runs after browsing changes, so the computer's turn is checked against the position now shown.
  StartComputerIfDue();
}

void GameController::BrowseFirst() { BrowseTo(0); }
// At ply 0 this asks for -1, which BrowseTo clamps back to 0; BrowseNext at the end clamps
// likewise.
void GameController::BrowsePrevious() { BrowseTo(ShownPly() - 1); }
void GameController::BrowseNext() { BrowseTo(ShownPly() + 1); }
void GameController::BrowseLast() { BrowseTo(record_.PlyCount()); }

bool GameController::DiscardLaterMoves() {
  if (!dialogs_.AskYesNo(std::string(InfoCaption), std::string(DiscardLaterMovesQuestion))) {
    return false;
  }
  // Needs browsedPly_ set, as the callers promise; the record keeps only the moves up to the shown
  // ply.
  record_.Truncate(*browsedPly_);
  // The recorded result no longer holds once the later moves are gone, so the game is open again.
  record_.tags.result = GameResult::Unfinished;
  browsedPly_.reset();
  gameOver_ = false;
  labels_.SetStatusVisible(false);
  RebuildMoveList();
  return true;
}

}  // namespace vixdida::game
