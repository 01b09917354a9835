/*
 * Converts between GameRecord and PGN games. Reading maps a parser error to a refusal, then starts
 * from the standard position or from a FEN tag that passes CanStartFrom. It replays each move text
 * through ReadMoveText in the position reached so far and stops at the first failing one. Writing
 * emits fixed tags, a FEN only for a non-standard start, the format name, and each move written
 * from the position before it.
 */
#include "game/record_pgn.h"

#include <cctype>
#include <ctime>
#include <vector>

#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/tables.h"
#include "game/game_texts.h"
#include "game/setup_rules.h"

namespace vixdida::game {

namespace {

constexpr std::string_view GameName = "Chinese Chess";

constexpr std::string_view ResultToken(GameResult result) {
  switch (result) {
    case GameResult::RedWins:
      return "1-0";
    case GameResult::BlackWins:
      return "0-1";
    case GameResult::Draw:
      return "1/2-1/2";
    case GameResult::Unfinished:
      break;
  }
  return "*";
}

// Matching is exact; "*" and any other token read as Unfinished.
GameResult ResultNamed(std::string_view token) {
  if (token == "1-0") return GameResult::RedWins;
  if (token == "0-1") return GameResult::BlackWins;
  if (token == "1/2-1/2") return GameResult::Draw;
  return GameResult::Unfinished;
}

RecordReading Refused(RecordRefusal::Kind kind, int ply, int line, std::string text,
                      int gamesInText) {
  RecordReading reading;
  reading.refusal = {kind, ply, line, std::move(text)};
  reading.gamesInText = gamesInText;
  return reading;
}

Position StandardStart() { return *ParseFen(StartFen); }

}  // namespace

// Every piece must stand on a square allowed for its code, each side needs exactly one general
// (index 1 counts Red's, index 0 Black's), and the side that is not to move must not be in check.
bool CanStartFrom(const Position& position) {
  int generals[2] = {0, 0};
  for (Square s = 0; s < 256; ++s) {
    const PieceCode p = position.board[s];
    if (p == 0) continue;
    if (!CanStandOn(p, s)) return false;
    if (PieceTypeOf(p) == General) ++generals[IsRed(p) ? 1 : 0];
  }
  return generals[0] == 1 && generals[1] == 1 &&
         !IsInCheck(Opponent(position.side), position.board);
}

RecordReading RecordFromPgn(const files::PgnRead& read) {
  using Kind = RecordRefusal::Kind;
  switch (read.error) {
    case files::PgnError::None:
      break;
    case files::PgnError::CannotRead:
      return Refused(Kind::CannotRead, 0, 0, {}, 0);
    case files::PgnError::TooLarge:
      return Refused(Kind::TooLarge, 0, 0, {}, 0);
    case files::PgnError::NoGame:
      return Refused(Kind::NoGame, 0, 0, {}, 0);
    case files::PgnError::BrokenTag:
      return Refused(Kind::BrokenTag, 0, read.errorLine, {}, read.gamesInText);
  }
  const files::PgnGame& game = read.game;

  Position start = StandardStart();
  if (const std::string* fen = game.Tag("FEN")) {
    const auto parsed = ParseFen(*fen);
    if (!parsed || !CanStartFrom(*parsed))
      return Refused(Kind::BadFen, 0, 0, *fen, read.gamesInText);
    start = *parsed;
  }

  RecordReading reading;
  reading.gamesInText = read.gamesInText;
  reading.record = GameRecord(start);
  Position position = start;
  // ply is the 1-based index of the move text, so a failing third text gives ply 3; any error
  // other than Unreadable or Ambiguous is reported as IllegalMove.
  for (std::size_t i = 0; i < game.moves.size(); ++i) {
    const MoveReading move = ReadMoveText(position, game.moves[i]);
    if (move.error != MoveTextError::None) {
      const Kind kind = move.error == MoveTextError::Unreadable  ? Kind::UnreadableMove
                        : move.error == MoveTextError::Ambiguous ? Kind::AmbiguousMove
                                                                 : Kind::IllegalMove;
      return Refused(kind, static_cast<int>(i) + 1, game.moveLines[i], game.moves[i],
                     read.gamesInText);
    }
    reading.record.Append(move.move);
    Play(position, move.move);
  }

  GameTags& tags = reading.record.tags;
  const auto tag = [&](std::string_view name) {
    const std::string* value = game.Tag(name);
    return value ? *value : std::string();
  };
  tags.event = tag("Event");
  tags.date = tag("Date");
  tags.red = tag("Red");
  tags.black = tag("Black");
  // The Result tag takes precedence over the token after the moves; an absent tag, or one reading
  // as Unfinished, falls back to that token.
  tags.result = ResultNamed(game.Tag("Result") ? tag("Result") : game.result);
  if (tags.result == GameResult::Unfinished) tags.result = ResultNamed(game.result);
  return reading;
}

RecordReading ReadRecordText(std::string_view text) { return RecordFromPgn(files::ParsePgn(text)); }

RecordReading LoadRecordFile(const std::string& path) {
  return RecordFromPgn(files::LoadPgnFile(path));
}

std::string RecordToPgn(const GameRecord& record, MoveFormat format) {
  const GameTags& tags = record.tags;
  std::vector<files::PgnTag> pgnTags = {
      {"Game", std::string(GameName)},
      {"Event", tags.event},
      {"Date", tags.date.empty() ? "????.??.??" : tags.date},
      {"Red", tags.red},
      {"Black", tags.black},
      {"Result", std::string(ResultToken(tags.result))},
  };
  const Position& start = record.Start();
  const Position standard = StandardStart();
  // A FEN is written only when the board or the side to move differs from the standard start.
  if (start.board != standard.board || start.side != standard.side) {
    pgnTags.push_back({"FEN", ToFen(start)});
  }
  pgnTags.push_back({"Format", std::string(MoveFormatName(format))});

  std::vector<std::string> moves;
  Position position = start;
  // Each move is written from the position before it, since WriteMoveText reads the mover's piece
  // and its file companions from that board.
  for (Move move : record.Moves()) {
    moves.push_back(WriteMoveText(position, move, format));
    Play(position, move);
  }
  // The flag tells FormatPgn whether the first move is Black's.
  return files::FormatPgn(pgnTags, moves, start.side == Side::Black, ResultToken(tags.result));
}

std::string_view MoveFormatName(MoveFormat format) {
  switch (format) {
    case MoveFormat::Chinese:
      return "Chinese";
    case MoveFormat::Wxf:
      return "WXF";
    case MoveFormat::Iccs:
      break;
  }
  return "ICCS";
}

// Compares byte by byte with ASCII case folded, so "wxf" matches WXF; names of another length are
// skipped before comparing.
std::optional<MoveFormat> MoveFormatNamed(std::string_view name) {
  for (MoveFormat format : {MoveFormat::Iccs, MoveFormat::Chinese, MoveFormat::Wxf}) {
    const std::string_view known = MoveFormatName(format);
    if (name.size() != known.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
      same = same && std::tolower(static_cast<unsigned char>(name[i])) ==
                         std::tolower(static_cast<unsigned char>(known[i]));
    }
    if (same) return format;
  }
  return std::nullopt;
}

TranslatableText RefusalMessage(const RecordRefusal& refusal) {
  using Kind = RecordRefusal::Kind;
  using Text = TranslatableText;
  // Move refusals fill their pattern with the ply and the move text, both inserted verbatim rather
  // than translated.
  const auto moveRefused = [&refusal](std::string_view pattern) {
    return Text(pattern,
                {Text::Verbatim(std::to_string(refusal.ply)), Text::Verbatim(refusal.text)});
  };
  switch (refusal.kind) {
    case Kind::None:
      return {};
    case Kind::CannotRead:
      return RecordCannotReadMessage;
    case Kind::TooLarge:
      return RecordTooLargeMessage;
    case Kind::NoGame:
      return NoRecordMessage;
    case Kind::BrokenTag:
      return Text(BrokenTagPattern, {Text::Verbatim(std::to_string(refusal.line))});
    case Kind::BadFen:
      return Text(BadFenPattern, {Text::Verbatim(refusal.text)});
    case Kind::UnreadableMove:
      return moveRefused(UnreadableMovePattern);
    case Kind::IllegalMove:
      return moveRefused(IllegalMovePattern);
    case Kind::AmbiguousMove:
      return moveRefused(AmbiguousMovePattern);
  }
  return {};
}

std::string TodayAsPgnDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y.%m.%d", &local);
  return text;
}

TranslatableText SeveralGamesMessage(int games) {
  return TranslatableText(SeveralGamesPattern, {TranslatableText::Verbatim(std::to_string(games))});
}

}  // namespace vixdida::game
