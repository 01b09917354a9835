// The sub-commands of vixdida-cli. Each takes the arguments after its name
// and returns the process exit status.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/search_level.h"

namespace vixdida::cli {

using Args = std::vector<std::string>;

// Exit status for bad arguments or a bad FEN.
inline constexpr int UsageError = 2;

// Parses a FEN argument, printing the reason to standard error on failure.
std::optional<Position> FenArgument(const std::string& fen);
// Parses a non-negative integer argument, or prints `what` and fails.
std::optional<long long> IntegerArgument(const std::string& text, const char* what);

int RunMoves(const Args& args);
int RunPerft(const Args& args);
int RunEval(const Args& args);
int RunNotation(const Args& args);
int RunJudge(const Args& args);
int RunXqToFen(const Args& args);
int RunFenToXq(const Args& args);
// Removes `--level classic|strong` from the arguments; nothing (after a
// message) when its value is bad. Classic when absent.
std::optional<SearchLevel> TakeLevelOption(Args& args);

int RunPgnToFen(const Args& args);
int RunPgn(const Args& args);
int RunSearch(const Args& args);
// The strong search to a depth or for a time (ms), arguments already checked.
int RunStrongSearch(const Position& pos, bool byDepth, int limit);
int RunStrongBench();
int RunBench(const Args& args);
int RunUcci(const Args& args);
int RunUci(const Args& args);

}  // namespace vixdida::cli
