// pgn2fen and pgn: game records on the command line.
#include <iostream>
#include <optional>

#include "cli/commands.h"
#include "engine/fen.h"
#include "game/record_pgn.h"

namespace vixdida::cli {

namespace {

// The first game of the file, or nothing after saying why it was refused.
std::optional<game::GameRecord> LoadRecord(const std::string& path) {
  const game::RecordReading reading = game::LoadRecordFile(path);
  if (!reading.Ok()) {
    std::cerr << game::ChineseText(game::RefusalMessage(reading.refusal)) << "\n";
    return std::nullopt;
  }
  // Finding several games is not a refusal: the warning goes to standard error and the first game
  // is still returned.
  if (reading.gamesInText > 1) {
    std::cerr << game::ChineseText(game::SeveralGamesMessage(reading.gamesInText)) << "\n";
  }
  return reading.record;
}

}  // namespace

int RunPgnToFen(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: vixdida-cli pgn2fen <file.pgn>\n";
    return UsageError;
  }
  const auto record = LoadRecord(args[0]);
  if (!record) return 1;
  // PositionAt(PlyCount()) is the position after the last recorded move, so the FEN shows where
  // the game stands at its end.
  std::cout << ToFen(record->PositionAt(record->PlyCount())) << "\n";
  return 0;
}

int RunPgn(const Args& args) {
  std::optional<game::MoveFormat> format = game::MoveFormat::Iccs;
  // The format name is looked up only when "--format" is at index 1. An unknown name leaves format
  // empty, and the next test turns that into a usage error.
  if (args.size() == 3 && args[1] == "--format") format = game::MoveFormatNamed(args[2]);
  // The accepted forms are a path alone or a path followed by "--format NAME". Two arguments, or
  // any other flag word, fall through to usage.
  if ((args.size() != 1 && args.size() != 3) || (args.size() == 3 && args[1] != "--format") ||
      !format) {
    std::cerr << "usage: vixdida-cli pgn <file.pgn> [--format iccs|chinese|wxf]\n";
    return UsageError;
  }
  const auto record = LoadRecord(args[0]);
  if (!record) return 1;
  std::cout << game::RecordToPgn(*record, *format);
  return 0;
}

}  // namespace vixdida::cli
