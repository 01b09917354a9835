// ucci and uci: the engine for programs that speak those protocols on
// standard input and output.
#include <csignal>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/engine_session.h"

namespace vixdida::cli {

namespace {

int RunSession(Args args, Protocol protocol, const char* name) {
  const auto level = TakeLevelOption(args);
  if (!level || !args.empty()) {
    std::cerr << "usage: vixdida-cli " << name << " [--level classic|strong]\n";
    return UsageError;
  }
  // A client that goes away must not kill the engine mid-write.
  std::signal(SIGPIPE, SIG_IGN);
  // Input is read while the think writes; no flush of the output from here.
  std::cin.tie(nullptr);
  EngineSession session(protocol, std::cout, *level);
  std::string line;
  while (std::getline(std::cin, line))
    if (!session.Handle(line)) return 0;
  session.Shutdown();
  return 0;
}

}  // namespace

int RunUcci(const Args& args) { return RunSession(args, Protocol::Ucci, "ucci"); }
int RunUci(const Args& args) { return RunSession(args, Protocol::Uci, "uci"); }

}  // namespace vixdida::cli
