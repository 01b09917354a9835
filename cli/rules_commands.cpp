// moves, perft and eval: the rules engine seen from the command line.
#include <chrono>
#include <iostream>

#include "cli/commands.h"
#include "engine/evaluation.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/legal_moves.h"

namespace vixdida::cli {

// The ICCS line comes from GenerateMoves and is printed unfiltered, while the "legal" count comes
// from a separate LegalMoves list.
int RunMoves(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: vixdida-cli moves <FEN>\n";
    return UsageError;
  }
  auto pos = FenArgument(args[0]);
  if (!pos) return UsageError;
  MoveList moves;
  GenerateMoves(pos->side, pos->board, moves);
  for (int i = 0; i < moves.count; ++i) std::cout << (i ? " " : "") << MoveToIccs(moves.moves[i]);
  std::cout << "\nlegal " << LegalMoves(*pos).count << "\n";
  return 0;
}

int RunPerft(const Args& args) {
  if (args.size() != 2) {
    std::cerr << "usage: vixdida-cli perft <FEN> <depth>\n";
    return UsageError;
  }
  auto pos = FenArgument(args[0]);
  if (!pos) return UsageError;
  auto depth = IntegerArgument(args[1], "depth");
  if (!depth) return UsageError;
  // The depth is bounded to 1..20 here, before it is cast to int for PerftDivide.
  if (*depth < 1 || *depth > 20) {
    std::cerr << "depth must be 1..20\n";
    return UsageError;
  }
  // The timer starts after all the arguments are parsed, so it covers the divide and its output
  // only.
  auto start = std::chrono::steady_clock::now();
  auto entries = PerftDivide(pos->board, pos->side, static_cast<int>(*depth));
  std::uint64_t total = 0;
  // Each entry pairs one root move with the node count beneath it, and the sum of these is the
  // perft total.
  for (const auto& e : entries) {
    std::cout << MoveToIccs(e.move) << " " << e.nodes << "\n";
    total += e.nodes;
  }
  std::cout << "nodes " << total << "\n";
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Timing goes to standard error, so standard output holds only moves and counts. When no elapsed
  // time is measured, the rate printed is 0 instead of a division by zero.
  std::cerr << "time " << static_cast<long long>(seconds * 1000) << " ms, "
            << static_cast<long long>(seconds > 0 ? total / seconds : 0) << " nodes/s\n";
  return 0;
}

int RunEval(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: vixdida-cli eval <FEN>\n";
    return UsageError;
  }
  auto pos = FenArgument(args[0]);
  if (!pos) return UsageError;
  // Only the board is scored, so the result is positive for Red whichever side is to move.
  std::cout << EvaluateBoard(pos->board) << "\n";
  return 0;
}

}  // namespace vixdida::cli
