#include "cli/engine_session.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <utility>

#include "engine/legal_moves.h"
#include "engine/movegen.h"
#include "engine/piece.h"

namespace vixdida::cli {

namespace {

constexpr std::string_view EngineName = "vixdida 1.1";
constexpr std::string_view EngineAuthor = "vixdida developers";
// Times beyond this (about 31 years) are taken as this; keeps the unit
// conversion clear of overflow.
constexpr std::int64_t LongestTime = 1'000'000'000'000;

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < line.size()) {
    while (i < line.size() && space(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !space(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

std::string Join(const std::vector<std::string_view>& tokens, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) s += ' ';
    s += tokens[i];
  }
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Plays an ICCS move on `p`; on refusal says why and leaves `p` alone.
std::optional<std::string> PlayIccs(Position& p, std::string_view text) {
  const Move m = IccsToMove(text);
  if (m == 0) return "is not a move";
  if (!IsLegal(p, m)) {
    const bool own = SideOf(p.board[MoveFrom(m)]) == p.side && p.board[MoveFrom(m)] != 0;
    if (own && IsLegalMove(m, p.board)) return "leaves the general in check";
    return std::string("is not a move of ") + (p.side == Side::Red ? "red" : "black") + " here";
  }
  Play(p, m);
  return std::nullopt;
}

}  // namespace

EngineSession::EngineSession(Protocol protocol, std::ostream& out)
    : protocol_(protocol), out_(out), position_(*ParseFen(StartFen)) {}

EngineSession::~EngineSession() { Shutdown(); }

void EngineSession::Send(std::string_view line) {
  std::lock_guard lock(outMutex_);
  out_ << line << '\n' << std::flush;
}

void EngineSession::SendInfoString(std::string_view text) {
  Send("info string " + std::string(text));
}

bool EngineSession::Handle(std::string_view line) {
  const Tokens t = Split(line);
  if (t.empty()) return true;
  const std::string_view cmd = t[0];
  const bool ucci = protocol_ == Protocol::Ucci;
  if (cmd == (ucci ? "ucci" : "uci")) {
    Handshake();
  } else if (cmd == "isready") {
    Send("readyok");
  } else if (cmd == "setoption") {
    SetOption(t);
  } else if (cmd == "position") {
    SetPosition(t);
  } else if (!ucci && (cmd == "fen" || cmd == "startpos")) {
    // Some xiangqi clients of UCI leave out the word "position".
    Tokens withKeyword{"position"};
    withKeyword.insert(withKeyword.end(), t.begin(), t.end());
    SetPosition(withKeyword);
  } else if (cmd == "banmoves" && ucci) {
    BanMoves(t);
  } else if (cmd == "ucinewgame" && !ucci) {
    NewGame();
  } else if (cmd == "go") {
    Go(t);
  } else if (cmd == "ponderhit") {
    PonderHit();
  } else if (cmd == "stop") {
    Stop();
  } else if (cmd == "quit") {
    Shutdown();
    if (ucci) Send("bye");
    return false;
  } else if (!ucci && (cmd == "debug" || cmd == "register")) {
    // Nothing to switch and nothing to register.
  } else {
    SendInfoString("unknown command '" + std::string(cmd) + "'");
  }
  return true;
}

void EngineSession::Handshake() {
  Send("id name " + std::string(EngineName));
  Send("id author " + std::string(EngineAuthor));
  if (protocol_ == Protocol::Ucci) {
    Send("option usemillisec type check default true");
    Send("option newgame type button");
    Send("ucciok");
  } else {
    Send("option name UCI_Variant type combo default xiangqi var xiangqi");
    Send("uciok");
  }
}

void EngineSession::SetOption(const Tokens& t) {
  std::string name, value;
  if (protocol_ == Protocol::Ucci) {
    // setoption <name> [<value>]
    if (t.size() < 2) return SendInfoString("setoption needs an option name");
    name = Lower(t[1]);
    value = Lower(Join(t, 2, t.size()));
  } else {
    // setoption name <name...> [value <value...>]
    if (t.size() < 3 || t[1] != "name") return SendInfoString("setoption needs 'name <option>'");
    const auto v = std::find(t.begin() + 2, t.end(), "value");
    name = Lower(Join(t, 2, v - t.begin()));
    if (v != t.end()) value = Lower(Join(t, v - t.begin() + 1, t.size()));
  }

  if (protocol_ == Protocol::Ucci && name == "usemillisec") {
    if (value == "true" || value == "on") {
      useMillisec_ = true;
    } else if (value == "false" || value == "off") {
      useMillisec_ = false;
    } else {
      SendInfoString("usemillisec takes true or false, not '" + value + "'");
    }
  } else if (protocol_ == Protocol::Ucci && name == "newgame") {
    NewGame();
  } else if (protocol_ == Protocol::Uci && name == "uci_variant") {
    if (value != "xiangqi") SendInfoString("only xiangqi is played, not '" + value + "'");
  } else {
    SendInfoString("unknown option '" + name + "'");
  }
}

void EngineSession::NewGame() {
  position_ = *ParseFen(StartFen);
  banned_.clear();
}

void EngineSession::SetPosition(const Tokens& t) {
  const std::string keep = "; position unchanged";
  Position p;
  std::size_t i = 2;
  if (t.size() >= 2 && t[1] == "startpos") {
    p = *ParseFen(StartFen);
  } else if (t.size() >= 2 && t[1] == "fen") {
    while (i < t.size() && t[i] != "moves") ++i;
    std::string error;
    auto parsed = ParseFen(Join(t, 2, i), &error);
    if (!parsed) return SendInfoString("bad FEN: " + error + keep);
    p = *parsed;
  } else {
    return SendInfoString("position needs startpos or fen <FEN>" + keep);
  }
  if (i < t.size()) {
    if (t[i] != "moves")
      return SendInfoString("position: 'moves' expected, not '" + std::string(t[i]) + "'" + keep);
    for (std::size_t k = i + 1; k < t.size(); ++k) {
      if (auto why = PlayIccs(p, t[k]))
        return SendInfoString("illegal move " + std::to_string(k - i) + " '" + std::string(t[k]) +
                              "': " + *why + keep);
    }
  }
  position_ = p;
  banned_.clear();
}

void EngineSession::BanMoves(const Tokens& t) {
  std::vector<Move> moves;
  for (std::size_t k = 1; k < t.size(); ++k) {
    const Move m = IccsToMove(t[k]);
    if (m == 0)
      return SendInfoString("banmoves: '" + std::string(t[k]) + "' is not a move; bans unchanged");
    moves.push_back(m);
  }
  banned_ = std::move(moves);
}

bool EngineSession::ParseGo(const Tokens& t, GoRequest& go, std::vector<Move>& searchMoves) {
  const bool ucci = protocol_ == Protocol::Ucci;
  const std::int64_t unit = ucci && !useMillisec_ ? 1000 : 1;
  const bool red = position_.side == Side::Red;
  std::size_t i = 1;

  // The number after t[i]; says what is wrong when there is none.
  auto number = [&](std::int64_t min, std::int64_t& out) {
    const std::string key(t[i]);
    if (i + 1 >= t.size()) {
      SendInfoString("go: " + key + " needs a number");
      return false;
    }
    auto v = ParseInteger(t[++i]);
    if (!v || *v < min) {
      SendInfoString("go: " + key + " needs a number" +
                     (min > 0 ? " >= " + std::to_string(min) : "") + ", not '" + std::string(t[i]) +
                     "'");
      return false;
    }
    out = *v;
    return true;
  };
  auto time = [&](std::optional<std::int64_t>& out) {
    std::int64_t v;
    if (!number(std::numeric_limits<std::int64_t>::min(), v)) return false;
    out = std::clamp(v, -LongestTime, LongestTime) * unit;
    return true;
  };
  auto count = [&](std::int64_t min, auto& out) {
    std::int64_t v;
    if (!number(min, v)) return false;
    using T = std::remove_reference_t<decltype(*out)>;
    out = static_cast<T>(std::min<std::int64_t>(v, std::numeric_limits<int>::max()));
    return true;
  };

  std::optional<std::int64_t> ignored, increment;
  for (; i < t.size(); ++i) {
    const std::string_view key = t[i];
    bool ok = true;
    if (key == "ponder") {
      go.ponder = true;
    } else if (key == "infinite") {
      go.infinite = true;
    } else if (key == "depth") {
      if (ucci && i + 1 < t.size() && t[i + 1] == "infinite") {
        go.infinite = true;
        ++i;
      } else {
        ok = count(1, go.depth);
      }
    } else if (key == "nodes") {
      std::int64_t v;
      ok = number(1, v);
      go.nodes = static_cast<std::uint64_t>(v);
    } else if (key == "movestogo") {
      ok = count(0, go.movesToGo);
    } else if (key == "movetime") {
      ok = time(go.moveTimeMs);
    } else if (ucci && key == "time") {
      ok = time(go.remainingMs);
    } else if (ucci && key == "increment") {
      ok = time(increment);
    } else if (ucci && (key == "opptime" || key == "oppincrement")) {
      ok = time(ignored);
    } else if (ucci && key == "oppmovestogo") {
      std::optional<int> n;
      ok = count(0, n);
    } else if (ucci && key == "draw") {
      // A draw offer: this engine neither accepts nor offers draws.
    } else if (!ucci && (key == "wtime" || key == "btime")) {
      ok = time((key == "wtime") == red ? go.remainingMs : ignored);
    } else if (!ucci && (key == "winc" || key == "binc")) {
      ok = time((key == "winc") == red ? increment : ignored);
    } else if (!ucci && key == "mate") {
      // A mate in n moves shows by iteration 2n - 1.
      std::optional<int> n;
      ok = count(1, n);
      if (ok) go.depth = std::min(2 * *n, MaxSearchDepth);
    } else if (!ucci && key == "searchmoves") {
      while (i + 1 < t.size() && IccsToMove(t[i + 1]) != 0)
        searchMoves.push_back(IccsToMove(t[++i]));
    } else {
      SendInfoString("go: ignoring '" + std::string(key) + "'");
    }
    if (!ok) return false;
  }
  go.incrementMs = increment.value_or(0);
  if (!go.depth && !go.nodes && !go.remainingMs && !go.moveTimeMs) go.infinite = true;
  return true;
}

void EngineSession::Go(const Tokens& t) {
  if (thinking_) return SendInfoString("go: already thinking; send stop first");
  GoRequest go;
  std::vector<Move> searchMoves;
  if (!ParseGo(t, go, searchMoves)) return SendInfoString("go refused; not thinking");
  JoinThink();

  ThinkOrder order;
  order.position = position_;
  order.excluded = banned_;
  if (!searchMoves.empty()) {
    for (Move m : LegalMoves(position_))
      if (std::find(searchMoves.begin(), searchMoves.end(), m) == searchMoves.end())
        order.excluded.push_back(m);
  }
  order.plan = PlanThink(go);
  order.ponder = go.ponder;
  // UCI forbids answering an infinite think before stop; UCCI's ends at the depth cap.
  order.untilStopped = protocol_ == Protocol::Uci && go.infinite;

  {
    std::lock_guard lock(thinkMutex_);
    stopRequested_ = false;
    pondering_ = go.ponder;
    searchDone_ = false;
    clockStart_ = Clock::now();
  }
  stop_ = false;
  thinking_ = true;
  thinker_ = std::thread(&EngineSession::Think, this, std::move(order));
}

void EngineSession::PonderHit() {
  {
    std::lock_guard lock(thinkMutex_);
    if (!pondering_) return;
    pondering_ = false;
    clockStart_ = Clock::now();
  }
  thinkChanged_.notify_all();
}

void EngineSession::Stop() {
  {
    std::lock_guard lock(thinkMutex_);
    stopRequested_ = true;
  }
  stop_ = true;
  thinkChanged_.notify_all();
  JoinThink();
}

void EngineSession::Shutdown() { Stop(); }

void EngineSession::JoinThink() {
  if (thinker_.joinable()) thinker_.join();
}

std::int64_t EngineSession::ClockMs() {
  std::lock_guard lock(thinkMutex_);
  if (pondering_) return 0;
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - clockStart_).count();
}

void EngineSession::Watch(std::int64_t hardMs) {
  std::unique_lock lock(thinkMutex_);
  for (;;) {
    if (searchDone_ || stopRequested_) return;
    if (pondering_) {
      thinkChanged_.wait(lock);
      continue;
    }
    const auto deadline = clockStart_ + std::chrono::milliseconds(hardMs);
    if (Clock::now() >= deadline) {
      stop_ = true;
      return;
    }
    thinkChanged_.wait_until(lock, deadline);
  }
}

void EngineSession::Think(ThinkOrder order) {
  const ThinkPlan& plan = order.plan;
  std::thread watcher;
  if (plan.hardMs > 0) watcher = std::thread(&EngineSession::Watch, this, plan.hardMs);

  Search search(&stop_);
  search.SetExcludedRootMoves(order.excluded);
  SearchIteration last;
  std::uint64_t totalNodes = 0;
  auto onIteration = [&](const SearchIteration& it) {
    last = it;
    totalNodes += it.nodes;
    Send(InfoLine(it, totalNodes));
    // Raising the flag here ends the think before the next iteration starts.
    if (plan.nodes && totalNodes >= plan.nodes) stop_ = true;
    if (plan.softMs && ClockMs() >= plan.softMs) stop_ = true;
  };
  const SearchResult result = search.SearchToDepth(order.position.board, order.position.side,
                                                   plan.depth, onIteration);
  Move move = result.move;
  if (result.cancelled) {
    if (last.depth > 0) {
      move = last.bestMove;
    } else {
      // Cancelled before the first iteration completed: the first iteration
      // alone takes microseconds, so run it unbounded.
      Search quick;
      quick.SetExcludedRootMoves(order.excluded);
      move = quick.SearchToDepth(order.position.board, order.position.side, 1).move;
    }
  }

  {
    std::unique_lock lock(thinkMutex_);
    searchDone_ = true;
    thinkChanged_.notify_all();
    const bool holdForStop = order.untilStopped;
    thinkChanged_.wait(lock, [&] { return stopRequested_ || (!holdForStop && !pondering_); });
  }
  if (watcher.joinable()) watcher.join();

  std::lock_guard lock(outMutex_);
  thinking_ = false;
  out_ << BestMoveLine(move) << '\n' << std::flush;
}

std::string EngineSession::InfoLine(const SearchIteration& it, std::uint64_t totalNodes) const {
  std::string line = "info depth " + std::to_string(it.depth) + " score ";
  if (protocol_ == Protocol::Uci) {
    if (it.score > MateStopThreshold) {
      line += "mate " + std::to_string((MateScore - it.score + 1) / 2);
    } else if (it.score < -MateStopThreshold) {
      // Mated after n own moves; with no legal move at all, mate 0.
      const int n = (MateScore + it.score) / 2;
      line += n ? "mate -" + std::to_string(n) : "mate 0";
    } else {
      line += "cp " + std::to_string(it.score);
    }
  } else {
    line += std::to_string(it.score);
  }
  line += " nodes " + std::to_string(totalNodes) + " time " + std::to_string(it.timeMs);
  if (it.bestMove) line += " pv " + MoveToIccs(it.bestMove);
  return line;
}

std::string EngineSession::BestMoveLine(Move m) const {
  if (m) return "bestmove " + MoveToIccs(m);
  return protocol_ == Protocol::Uci ? "bestmove (none)" : "nobestmove";
}

}  // namespace vixdida::cli
