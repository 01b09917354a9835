// judge: the rules referee's verdict on a game given as a FEN and its moves.
#include <iostream>

#include "cli/commands.h"
#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "game/referee.h"

namespace vixdida::cli {

// The moves are replayed in order. The first one that cannot be read, comes after the game has
// ended, or is refused by the referee stops the run with UsageError; otherwise the verdict on the
// final position is printed.
int RunJudge(const Args& args) {
  if (args.empty()) {
    std::cerr << "usage: vixdida-cli judge <FEN> [ICCS moves...]\n";
    return UsageError;
  }
  const auto start = FenArgument(args[0]);
  if (!start) return UsageError;
  game::Referee referee(*start);
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& text = args[i];
    const Move move = IccsToMove(text);
    // i counts from 1 because args[0] is the FEN, so each message numbers the moves as the user
    // typed them, for example "move 2 'h2e2'".
    const std::string which = "move " + std::to_string(i) + " '" + text + "'";
    if (move == 0) {
      std::cerr << "bad " << which << ": not an ICCS move\n";
      return UsageError;
    }
    // This is tested before AddMove, so a move played after a finished game is reported together
    // with the verdict instead of as an illegal move.
    if (referee.Judgement().Ended()) {
      std::cerr << which << " comes after the end of the game ("
                << game::VerdictText(referee.Judgement()) << ")\n";
      return UsageError;
    }
    if (!referee.AddMove(move)) {
      std::cerr << "illegal " << which << ": not a legal move of "
                << (referee.Current().side == Side::Red ? "red" : "black") << " here\n";
      return UsageError;
    }
  }
  std::cout << game::VerdictText(referee.Judgement()) << "\n";
  return 0;
}

}  // namespace vixdida::cli
