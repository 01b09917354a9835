// vixdida-cli: the engine on the command line.
#include <cstring>
#include <iostream>

#include "cli/commands.h"

namespace {

// Each row of the dispatch table holds the word compared with argv[1], the handler that receives
// the remaining arguments, and the line that Usage prints.
struct Command {
  const char* name;
  int (*run)(const vixdida::cli::Args&);
  const char* usage;
};

// Usage lists the commands in this order. Names are compared exactly, and the first row that
// matches wins.
constexpr Command Commands[] = {
    {"moves", vixdida::cli::RunMoves, "moves <FEN>"},
    {"perft", vixdida::cli::RunPerft, "perft <FEN> <depth>"},
    {"eval", vixdida::cli::RunEval, "eval <FEN>"},
    {"notation", vixdida::cli::RunNotation, "notation <FEN> <iccs> [ply]"},
    {"judge", vixdida::cli::RunJudge, "judge <FEN> [ICCS moves...]"},
    {"xq2fen", vixdida::cli::RunXqToFen, "xq2fen <file>"},
    {"fen2xq", vixdida::cli::RunFenToXq, "fen2xq <FEN> <file>"},
    {"pgn2fen", vixdida::cli::RunPgnToFen, "pgn2fen <file.pgn>"},
    {"pgn", vixdida::cli::RunPgn, "pgn <file.pgn> [--format iccs|chinese|wxf]"},
    {"search", vixdida::cli::RunSearch,
     "search <FEN> [--level classic|strong] (--depth D | --time MS)"},
    {"bench", vixdida::cli::RunBench, "bench [--level classic|strong]"},
    {"ucci", vixdida::cli::RunUcci, "ucci (engine protocol on standard input and output)"},
    {"uci", vixdida::cli::RunUci, "uci (the same engine under UCI)"},
};

// Prints every command's usage line to standard error and returns UsageError, so a missing command
// and an unknown one exit with the same code.
int Usage() {
  std::cerr << "usage: vixdida-cli <command> [arguments]\ncommands:\n";
  for (const auto& c : Commands) std::cerr << "  " << c.usage << "\n";
  return vixdida::cli::UsageError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const auto& c : Commands) {
    // Args runs from argv+2 to argv+argc, so the handler sees only what follows the command word.
    // For example, "vixdida-cli perft <FEN> 3" passes two arguments.
    if (std::strcmp(argv[1], c.name) == 0) return c.run(vixdida::cli::Args(argv + 2, argv + argc));
  }
  std::cerr << "unknown command '" << argv[1] << "'\n";
  return Usage();
}
