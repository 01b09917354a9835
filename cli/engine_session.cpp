#include "cli/engine_session.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <utility>

#include "engine/movegen.h"
#include "engine/rules.h"
#include "engine/time_budget.h"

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

// The legal moves of the side to move.
std::vector<Move> LegalMoves(const Position& p) {
  MoveList list;
  GenerateMoves(p.sideToMove, p.board, list);
  std::vector<Move> legal;
  Board b = p.board;
  for (Move m : list) {
    const PieceCode captured = MakeMove(b, m);
    if (!IsInCheck(p.sideToMove, b)) legal.push_back(m);
    UnmakeMove(b, m, captured);
  }
  return legal;
}

// Plays an ICCS move on `p`; on refusal says why and leaves `p` alone.
std::optional<std::string> PlayIccs(Position& p, std::string_view text) {
  const Move m = IccsToMove(text);
  if (m == 0) return "is not a move";
  MoveList list;
  GenerateMoves(p.sideToMove, p.board, list);
  if (std::find(list.begin(), list.end(), m) == list.end())
    return std::string("is not a move of ") + (p.sideToMove ? "red" : "black") + " here";
  Board b = p.board;
  MakeMove(b, m);
  if (IsInCheck(p.sideToMove, b)) return "leaves the general in check";
  p.board = b;
  p.sideToMove = p.sideToMove ? 0 : 1;
  return std::nullopt;
}

// The strong evaluation's weight of that (lower-case) name.
std::optional<int EvalWeights::*> WeightNamed(std::string_view name) {
  for (const EvalWeightName& w : EvalWeightNames())
    if (Lower(w.name) == name) return w.weight;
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
    Send("option level type combo default classic var classic var strong");
    Send("option hash type spin default " + std::to_string(DefaultHashMb) + " min 1 max " +
         std::to_string(MaxHashMb));
    Send("ucciok");
  } else {
    Send("option name UCI_Variant type combo default xiangqi var xiangqi");
    Send("option name Level type combo default classic var classic var strong");
    Send("option name Hash type spin default " + std::to_string(DefaultHashMb) + " min 1 max " +
         std::to_string(MaxHashMb));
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
  } else if (name == "level") {
    if (auto level = SearchLevelFromName(value))
      level_ = *level;
    else
      SendInfoString("level takes classic or strong, not '" + value + "'");
  } else if (name == "hash") {
    const auto mb = ParseInteger(value);
    if (mb && *mb >= 1 && *mb <= static_cast<std::int64_t>(MaxHashMb))
      hashMb_ = static_cast<std::size_t>(*mb);
    else
      SendInfoString("hash takes 1.." + std::to_string(MaxHashMb) + " MB, not '" + value + "'");
  } else if (auto weight = WeightNamed(name)) {
    // Evaluation weights of the strong level, for tuning matches; not announced.
    const auto v = ParseInteger(value);
    if (v && *v >= -10000 && *v <= 10000)
      evalWeights_.*(*weight) = static_cast<int>(*v);
    else
      SendInfoString(name + " takes an integer -10000..10000, not '" + value + "'");
  } else if (protocol_ == Protocol::Uci && name == "uci_variant") {
    if (value != "xiangqi") SendInfoString("only xiangqi is played, not '" + value + "'");
  } else {
    SendInfoString("unknown option '" + name + "'");
  }
}

void EngineSession::NewGame() {
  position_ = *ParseFen(StartFen);
  record_.clear();
  banned_.clear();
  forgetStrong_ = true;  // at the next go: a think may be using the search now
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
  const Position start = p;
  std::vector<Move> played;
  if (i < t.size()) {
    if (t[i] != "moves")
      return SendInfoString("position: 'moves' expected, not '" + std::string(t[i]) + "'" + keep);
    for (std::size_t k = i + 1; k < t.size(); ++k) {
      if (auto why = PlayIccs(p, t[k]))
        return SendInfoString("illegal move " + std::to_string(k - i) + " '" + std::string(t[k]) +
                              "': " + *why + keep);
      played.push_back(IccsToMove(t[k]));
    }
  }
  position_ = p;
  record_ = RecordGame(start, played);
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
  const bool red = position_.sideToMove != 0;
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
  order.level = level_;
  if (level_ == SearchLevel::Strong) {
    // The strong search keeps its own time, mid-iteration; the watcher stays as a backstop.
    StrongLimits& limits = order.strongLimits;
    limits.depth = std::min(go.depth.value_or(StrongMaxDepth), StrongMaxDepth);
    limits.nodes = go.nodes.value_or(0);
    if (go.moveTimeMs) {
      limits.timeMs = std::max<std::int64_t>(
          1, *go.moveTimeMs - std::min<std::int64_t>(ClockReserveMs, *go.moveTimeMs / 2));
    } else if (go.remainingMs) {
      const MoveTime t = TimeForMove({*go.remainingMs, go.incrementMs, go.movesToGo.value_or(0)});
      limits.timeMs = t.hardMs;
      limits.softMs = t.softMs;
    }
    order.plan.depth = limits.depth;
    order.plan.softMs = 0;
    order.plan.hardMs = limits.timeMs ? limits.timeMs + ClockReserveMs / 2 : 0;
    // While pondering the clock is not ours: the watcher starts it at ponderhit.
    if (go.ponder) limits.timeMs = limits.softMs = 0;
    order.record = record_;
    if (!strong_) strong_ = std::make_unique<StrongSearch>(&stop_, hashMb_);
    if (forgetStrong_) strong_->Clear();
    forgetStrong_ = false;
    strong_->SetHashSize(hashMb_);
    strong_->SetEvalWeights(evalWeights_);
  }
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

  if (order.level == SearchLevel::Strong) return Answer(order, ThinkStrong(order), watcher);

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
  const SearchResult result = search.SearchToDepth(order.position.board, order.position.sideToMove,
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
      move = quick.SearchToDepth(order.position.board, order.position.sideToMove, 1).move;
    }
  }

  Answer(order, move, watcher);
}

void EngineSession::Answer(const ThinkOrder& order, Move move, std::thread& watcher) {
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

Move EngineSession::ThinkStrong(const ThinkOrder& order) {
  StrongSearch& search = *strong_;
  search.SetExcludedRootMoves(order.excluded);
  Move lastBest = 0;
  auto onIteration = [&](const StrongIteration& it) {
    if (!it.pv.empty()) lastBest = it.pv.front();
    std::string line = "info depth " + std::to_string(it.depth) + " seldepth " +
                       std::to_string(it.selDepth) + " score ";
    if (IsMateScore(it.score) && protocol_ == Protocol::Uci)
      line += "mate " + std::to_string(MateInMoves(it.score));
    else
      line += (protocol_ == Protocol::Uci ? "cp " : "") + std::to_string(it.score);
    line += " nodes " + std::to_string(it.nodes) + " time " + std::to_string(it.timeMs) + " pv";
    for (Move m : it.pv) {
      line += ' ';
      line += MoveToIccs(m);
    }
    Send(line);
  };
  const StrongResult result =
      search.Think(order.position, order.record, order.strongLimits, onIteration);
  if (!result.cancelled) return result.move;
  if (lastBest) return lastBest;
  // Stopped before the first iteration completed: that iteration takes microseconds.
  StrongLimits quick;
  quick.depth = 1;
  StrongSearch once(nullptr, 1);
  once.SetExcludedRootMoves(order.excluded);
  return once.Think(order.position, order.record, quick).move;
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
