// search and bench: the computer player from the command line.
#include <chrono>
#include <iostream>

#include "cli/commands.h"
#include "engine/bench_positions.h"
#include "engine/search.h"
#include "engine/strong_search.h"

namespace vixdida::cli {

namespace {

// A zero move prints as "none" and is never passed to MoveToIccs.
std::string MoveText(Move m) { return m ? MoveToIccs(m) : "none"; }

// Prints one line per completed iteration. std::endl flushes, so a reader sees each depth as soon
// as it ends.
void PrintIteration(const SearchIteration& it) {
  std::cout << "depth " << it.depth << " score " << it.score << " best " << MoveText(it.bestMove)
            << " nodes " << it.nodes << " time " << it.timeMs << " pv";
  for (Move m : it.pv) std::cout << ' ' << MoveToIccs(m);
  std::cout << std::endl;
}

}  // namespace

// The level option is removed first, wherever it stands. What remains must be exactly the FEN,
// then --depth or --time, then a number.
int RunSearch(const Args& given) {
  constexpr const char* usage =
      "usage: vixdida-cli search <FEN> [--level classic|strong] (--depth D | --time MS)\n";
  // The arguments are copied because TakeLevelOption erases entries from the list it is given.
  Args args = given;
  const auto level = TakeLevelOption(args);
  if (!level) return UsageError;
  const bool strong = *level == SearchLevel::Strong;
  // The depth ceiling follows the level: StrongMaxDepth for strong and MaxSearchDepth for classic.
  // The check below and its message both use it.
  const int maxDepth = strong ? StrongMaxDepth : MaxSearchDepth;
  if (args.size() != 3 || (args[1] != "--depth" && args[1] != "--time")) {
    std::cerr << usage;
    return UsageError;
  }
  auto pos = FenArgument(args[0]);
  if (!pos) return UsageError;
  const bool byDepth = args[1] == "--depth";
  auto limit = IntegerArgument(args[2], byDepth ? "depth" : "time");
  if (!limit) return UsageError;
  if (byDepth && (*limit < 1 || *limit > maxDepth)) {
    std::cerr << "depth must be 1.." << maxDepth << "\n";
    return UsageError;
  }
  // 86400000 ms is 24 hours.
  if (!byDepth && (*limit < 1 || *limit > 86400000)) {
    std::cerr << "time must be 1..86400000 ms\n";
    return UsageError;
  }

  // Both range checks have passed, so the value fits in an int. For example, "--time 5000" gives n
  // = 5000.
  const int n = static_cast<int>(*limit);
  // The strong level hands over entirely to RunStrongSearch, which prints its own iteration lines
  // and bestmove line.
  if (strong) return RunStrongSearch(*pos, byDepth, n);
  Search search;
  // SearchToDepth takes (board, side) but SearchDriver takes (side, limit, board), so the argument
  // order differs between the two calls.
  SearchResult result = byDepth
                            ? search.SearchToDepth(pos->board, pos->side, n, PrintIteration)
                            : search.SearchDriver(pos->side, n, pos->board, PrintIteration);
  std::cout << "bestmove " << MoveText(result.move) << std::endl;
  return 0;
}

// Searches each fixed position to its classic depth and prints one line per position, then a total
// line with nodes per second.
int RunBench(const Args& given) {
  Args args = given;
  const auto level = TakeLevelOption(args);
  if (!level || !args.empty()) {
    std::cerr << "usage: vixdida-cli bench [--level classic|strong]\n";
    return UsageError;
  }
  if (*level == SearchLevel::Strong) return RunStrongBench();
  using Clock = std::chrono::steady_clock;
  std::uint64_t total = 0;
  const auto start = Clock::now();
  Search search;
  for (const BenchPosition& b : BenchPositions()) {
    Position pos = *ParseFen(b.fen);
    std::uint64_t nodes = 0;
    const auto t0 = Clock::now();
    // The node count for a position is the sum of every iteration's nodes, gathered through the
    // callback, because the result's own fields are not used for this.
    SearchResult r = search.SearchToDepth(pos.board, pos.side, b.depth,
                                          [&](const SearchIteration& it) { nodes += it.nodes; });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0);
    std::cout << b.fen << " depth " << b.depth << " score " << r.score << " best "
              << MoveText(r.move) << " nodes " << nodes << " time " << ms.count() << std::endl;
    total += nodes;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::cout << "nodes " << total << " time " << static_cast<long long>(seconds * 1000) << " nps "
            << static_cast<long long>(seconds > 0 ? total / seconds : 0) << std::endl;
  return 0;
}

}  // namespace vixdida::cli
