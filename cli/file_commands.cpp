// notation, xq2fen and fen2xq: the move list's notation and the xq file on
// the command line.
#include <iostream>

#include "cli/commands.h"
#include "files/xq_file.h"
#include "game/game_texts.h"
#include "game/notation.h"

namespace vixdida::cli {

int RunNotation(const Args& args) {
  if (args.size() < 2 || args.size() > 3) {
    std::cerr << "usage: vixdida-cli notation <FEN> <iccs> [ply]\n";
    return UsageError;
  }
  auto pos = FenArgument(args[0]);
  if (!pos) return UsageError;
  Move move = IccsToMove(args[1]);
  if (move == 0) {
    std::cerr << "bad move: '" << args[1] << "'\n";
    return UsageError;
  }
  // The notation only reads the board, like the game's move list: any move
  // is written, and an empty from-square gives an empty line.
  long long ply = pos->side == Side::Red ? 1 : 2;
  if (args.size() == 3) {
    auto n = IntegerArgument(args[2], "ply");
    if (!n) return UsageError;
    if (*n < 1 || *n > 1000000) {
      std::cerr << "ply must be 1..1000000\n";
      return UsageError;
    }
    ply = *n;
  }
  std::cout << game::MoveToNotation(MoveFrom(move), MoveTo(move), pos->board, static_cast<int>(ply))
            << "\n";
  return 0;
}

int RunXqToFen(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: vixdida-cli xq2fen <file>\n";
    return UsageError;
  }
  auto contents = files::LoadXqFile(args[0]);
  if (!contents) {
    std::cerr << game::XqRefusalMessage << "\n";
    return 1;
  }
  std::cout << ToFen(contents->position) << "\n";
  return 0;
}

int RunFenToXq(const Args& args) {
  if (args.size() != 2) {
    std::cerr << "usage: vixdida-cli fen2xq <FEN> <file>\n";
    return UsageError;
  }
  auto pos = FenArgument(args[0]);
  if (!pos) return UsageError;
  std::string error;
  if (!files::SaveXqFile(args[1], pos->board, RawFromSide(pos->side), &error)) {
    std::cerr << game::SaveFailedMessage << " (" << error << ")\n";
    return 1;
  }
  return 0;
}

}  // namespace vixdida::cli
