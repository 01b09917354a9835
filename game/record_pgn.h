// The game record as PGN: writing it in one of the three move formats, and
// reading a PGN text or file into a record, every move checked on the board
// as the game goes. A refusal says where and why, and leaves no record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/position.h"
#include "files/pgn.h"
#include "game/game_record.h"
#include "game/move_text.h"
#include "game/translatable_text.h"

namespace vixdida::game {

struct RecordRefusal {
  enum class Kind {
    None,
    CannotRead,
    TooLarge,
    NoGame,
    BrokenTag,
    BadFen,          // the FEN tag is no position a game can start from
    UnreadableMove,  // a move text in none of the formats
    IllegalMove,     // no legal move fits the text
    AmbiguousMove,   // several legal moves fit it
  };
  Kind kind = Kind::None;
  int ply = 0;       // the move refused, from 1
  int line = 0;      // the line of the text, from 1
  std::string text;  // the move or FEN text refused
};

struct RecordReading {
  GameRecord record;  // empty unless refusal.kind is None
  RecordRefusal refusal;
  int gamesInText = 0;  // only the first game is read
  bool Ok() const { return refusal.kind == RecordRefusal::Kind::None; }
};

RecordReading RecordFromPgn(const files::PgnRead& read);
RecordReading ReadRecordText(std::string_view text);
RecordReading LoadRecordFile(const std::string& path);

// A PGN text of the record: tags Game, Event, Date, Red, Black, Result, FEN
// (only when the start is not the standard opening position with Red to
// move) and Format, then the moves.
std::string RecordToPgn(const GameRecord& record, MoveFormat format);

// "ICCS", "Chinese", "WXF": the Format tag; MoveFormatNamed also reads the
// command line's lower-case names.
std::string_view MoveFormatName(MoveFormat format);
std::optional<MoveFormat> MoveFormatNamed(std::string_view name);

// Whether a game can go on from `position`: both generals in their palaces,
// every piece where it can stand, and the side that has just moved not in
// check.
bool CanStartFrom(const Position& position);

// Today's date as PGN writes it: "YYYY.MM.DD".
std::string TodayAsPgnDate();

// What the window and the command line (in Chinese) say about a refusal.
TranslatableText RefusalMessage(const RecordRefusal& refusal);
// What is said when a text holds `games` games (2 or more): only the first is read.
TranslatableText SeveralGamesMessage(int games);

}  // namespace vixdida::game
