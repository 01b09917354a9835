#include "cli/engine_session.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <limits>
#include <utility>

#include "engine/legal_moves.h"
#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/time_budget.h"
#include "game/referee.h"

namespace vixdida::cli {

namespace {

constexpr std::string_view EngineName = "vixdida 1.1";
constexpr std::string_view EngineAuthor = "vixdida developers";
// Times beyond this (about 31 years) are taken as this; keeps the unit
// conversion clear of overflow.
constexpr std::int64_t LongestTime = 1'000'000'000'000;
// Input quoted back in a message is cut after this many characters.
constexpr std::size_t QuotedChars = 80;
// An info string is cut after this many characters, whatever it quotes.
constexpr std::size_t InfoStringChars = 300;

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

// `text` with its control bytes written as \xNN, cut after `maxChars`
// characters (a UTF-8 sequence stays whole) with "..." where it was cut.
std::string Printable(std::string_view text, std::size_t maxChars) {
  static constexpr std::string_view Hex = "0123456789abcdef";
  std::string out;
  std::size_t chars = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continuation = (byte & 0xc0) == 0x80;
    if (!continuation && chars++ == maxChars) return out + "...";
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += Hex[byte >> 4];
      out += Hex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// A piece of input as a message quotes it.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += Printable(text, QuotedChars);
  quoted += '\'';
  return quoted;
}

// An integer; one beyond the 64-bit range is taken as that range's end.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range)
    return text.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                               : std::numeric_limits<std::int64_t>::max();
  if (ec != std::errc()) return std::nullopt;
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

// The options a client can set. The handshake announces them in this order;
// `setoption` matches their names without regard to case.
struct OptionDeclaration {
  Protocol protocol;
  SessionOption id;
  std::string_view name;
  std::string_view type;  // the announcement after the name
};

constexpr OptionDeclaration Options[] = {
    {Protocol::Ucci, SessionOption::UseMillisec, "usemillisec", "type check default true"},
    {Protocol::Ucci, SessionOption::NewGame, "newgame", "type button"},
    {Protocol::Uci, SessionOption::Variant, "UCI_Variant",
     "type combo default xiangqi var xiangqi"},
    {Protocol::Ucci, SessionOption::Level, "level", ""},
    {Protocol::Ucci, SessionOption::Hash, "hash", "type spin default 64 min 1 max 4096"},
    {Protocol::Uci, SessionOption::Level, "Level", ""},
    {Protocol::Uci, SessionOption::Hash, "Hash", "type spin default 64 min 1 max 4096"},
};

// The Level announcement (the declarations above leave it empty): the
// session's level is the default and comes first among the values, as some
// clients take the first value for the default.
std::string LevelAnnouncement(SearchLevel level) {
  const SearchLevel other =
      level == SearchLevel::Strong ? SearchLevel::Classic : SearchLevel::Strong;
  return "type combo default " + std::string(SearchLevelName(level)) + " var " +
         std::string(SearchLevelName(level)) + " var " + std::string(SearchLevelName(other));
}
static_assert(DefaultHashMb == 64 && MaxHashMb == 4096, "the Hash announcements above");

// The strong evaluation's weight of that (lower-case) name.
std::optional<int EvalWeights::*> WeightNamed(std::string_view name) {
  for (const EvalWeightName& w : EvalWeightNames())
    if (Lower(w.name) == name) return w.weight;
  return std::nullopt;
}

const OptionDeclaration* FindOption(Protocol protocol, std::string_view lowerName) {
  for (const OptionDeclaration& o : Options)
    if (o.protocol == protocol && Lower(o.name) == lowerName) return &o;
  return nullptr;
}

// What a word of `go` sets.
enum class GoKey {
  Ponder,
  Infinite,
  Depth,
  Mate,
  Nodes,
  MoveTime,
  MovesToGo,
  OwnTime,
  OwnIncrement,
  OpponentTime,
  OpponentIncrement,
  OpponentMovesToGo,
  DrawOffer,
  SearchMoves,
};

std::optional<GoKey> FindGoKey(std::string_view word, Protocol protocol, bool redToMove) {
  if (protocol == Protocol::Uci) {
    const bool own = word[0] == (redToMove ? 'w' : 'b');
    if (word == "wtime" || word == "btime") return own ? GoKey::OwnTime : GoKey::OpponentTime;
    if (word == "winc" || word == "binc")
      return own ? GoKey::OwnIncrement : GoKey::OpponentIncrement;
  }
  struct Entry {
    std::string_view word;
    GoKey key;
    std::optional<Protocol> only;
  };
  static constexpr Entry Words[] = {
      {"ponder", GoKey::Ponder, {}},
      {"infinite", GoKey::Infinite, {}},
      {"depth", GoKey::Depth, {}},
      {"nodes", GoKey::Nodes, {}},
      {"movetime", GoKey::MoveTime, {}},
      {"movestogo", GoKey::MovesToGo, {}},
      {"time", GoKey::OwnTime, Protocol::Ucci},
      {"increment", GoKey::OwnIncrement, Protocol::Ucci},
      {"opptime", GoKey::OpponentTime, Protocol::Ucci},
      {"oppincrement", GoKey::OpponentIncrement, Protocol::Ucci},
      {"oppmovestogo", GoKey::OpponentMovesToGo, Protocol::Ucci},
      {"draw", GoKey::DrawOffer, Protocol::Ucci},
      {"mate", GoKey::Mate, Protocol::Uci},
      {"searchmoves", GoKey::SearchMoves, Protocol::Uci},
  };
  for (const Entry& e : Words)
    if (e.word == word && (!e.only || *e.only == protocol)) return e.key;
  return std::nullopt;
}

// The values a number of `go` may take; larger ones are taken as `max`.
struct Range {
  std::int64_t min;
  std::int64_t max;
};
constexpr Range DepthRange{1, MaxSearchDepth};
// A mate in n moves shows by iteration 2n - 1; beyond this the depth cap holds.
constexpr Range MateRange{1, (MaxSearchDepth + 1) / 2};
constexpr Range NodesRange{1, std::numeric_limits<std::int64_t>::max()};
constexpr Range MovesToGoRange{0, 1000};
constexpr Range TimeRange{0, LongestTime};

// Reads the words of one `go` in turn, saying what is wrong with them.
class GoReader {
 public:
  using Say = std::function<void(std::string_view)>;

  GoReader(const std::vector<std::string_view>& words, std::int64_t msPerUnit, Say say)
      : words_(words), msPerUnit_(msPerUnit), say_(std::move(say)) {}

  // Moves on to the next word; false after the last.
  bool Next() { return ++at_ < words_.size(); }
  std::string_view Word() const { return words_[at_]; }
  // Takes the next word if it is `word`.
  bool Take(std::string_view word) {
    if (at_ + 1 >= words_.size() || words_[at_ + 1] != word) return false;
    ++at_;
    return true;
  }

  // The number after the current word, at most range.max; nothing, said,
  // when it is missing or below range.min.
  std::optional<std::int64_t> Number(Range range) {
    const std::string key(Word());
    if (at_ + 1 >= words_.size()) {
      say_("go: " + key + " needs a number");
      return std::nullopt;
    }
    const std::string_view text = words_[++at_];
    const auto v = ParseInteger(text);
    if (!v || *v < range.min) {
      say_("go: " + key + " needs a number" +
           (range.min > 0 ? " >= " + std::to_string(range.min) : "") + ", not " + Quoted(text));
      return std::nullopt;
    }
    return std::min(*v, range.max);
  }

  // The time after the current word in milliseconds; a negative one is said
  // and taken as 0.
  std::optional<std::int64_t> TimeMs() {
    const std::string key(Word());
    const auto v = Number({std::numeric_limits<std::int64_t>::min(), TimeRange.max});
    if (!v) return std::nullopt;
    if (*v < TimeRange.min) {
      say_("go: " + key + " " + Printable(Word(), QuotedChars) + " is negative; taken as 0");
      return TimeRange.min;
    }
    return *v * msPerUnit_;
  }

  // The well-formed moves that follow the current word.
  std::vector<Move> Moves() {
    std::vector<Move> moves;
    while (at_ + 1 < words_.size() && IccsToMove(words_[at_ + 1]) != 0)
      moves.push_back(IccsToMove(words_[++at_]));
    return moves;
  }

 private:
  const std::vector<std::string_view>& words_;
  const std::int64_t msPerUnit_;
  const Say say_;
  std::size_t at_ = 0;  // words_[0] is "go"
};

// Reads what `key` sets into `go`; false when the command is refused.
bool ReadGoKey(GoKey key, GoReader& reader, Protocol protocol, GoCommand& go) {
  GoRequest& request = go.request;
  // Stores a value read in the field's type; false when none could be read.
  auto set = [](auto& field, auto value) {
    if (!value) return false;
    field = static_cast<std::remove_reference_t<decltype(*field)>>(*value);
    return true;
  };
  std::optional<std::int64_t> ignored;
  switch (key) {
    case GoKey::Ponder:
      request.ponder = true;
      return true;
    case GoKey::Infinite:
      request.infinite = true;
      return true;
    case GoKey::Depth:
      if (protocol == Protocol::Ucci && reader.Take("infinite")) {
        request.infinite = true;
        return true;
      }
      return set(request.depth, reader.Number(DepthRange));
    case GoKey::Mate: {
      const auto n = reader.Number(MateRange);
      return set(request.depth,
                 n ? std::optional(std::min<std::int64_t>(2 * *n, MaxSearchDepth)) : std::nullopt);
    }
    case GoKey::Nodes:
      return set(request.nodes, reader.Number(NodesRange));
    case GoKey::MoveTime:
      return set(request.moveTimeMs, reader.TimeMs());
    case GoKey::MovesToGo:
      return set(request.movesToGo, reader.Number(MovesToGoRange));
    case GoKey::OwnTime:
      return set(request.remainingMs, reader.TimeMs());
    case GoKey::OwnIncrement: {
      const auto v = reader.TimeMs();
      if (v) request.incrementMs = *v;
      return v.has_value();
    }
    case GoKey::OpponentTime:
    case GoKey::OpponentIncrement:
      return set(ignored, reader.TimeMs());
    case GoKey::OpponentMovesToGo:
      return set(ignored, reader.Number(MovesToGoRange));
    case GoKey::DrawOffer:
      // This engine neither accepts nor offers draws.
      return true;
    case GoKey::SearchMoves: {
      const auto moves = reader.Moves();
      go.searchMoves.insert(go.searchMoves.end(), moves.begin(), moves.end());
      return true;
    }
  }
  return false;
}

}  // namespace

EngineSession::EngineSession(Protocol protocol, std::ostream& out, SearchLevel level)
    : protocol_(protocol),
      out_(out),
      position_(*ParseFen(StartFen)),
      gameStart_(position_),
      level_(level) {}

EngineSession::~EngineSession() { Shutdown(); }

void EngineSession::Send(std::string_view line) {
  std::lock_guard lock(outMutex_);
  out_ << line << '\n' << std::flush;
}

void EngineSession::SendInfoString(std::string_view text) {
  Send("info string " + Printable(text, InfoStringChars));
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
    SendInfoString("unknown command " + Quoted(cmd));
  }
  return true;
}

void EngineSession::Handshake() {
  const bool ucci = protocol_ == Protocol::Ucci;
  Send("id name " + std::string(EngineName));
  Send("id author " + std::string(EngineAuthor));
  for (const OptionDeclaration& o : Options) {
    if (o.protocol != protocol_) continue;
    const std::string type =
        o.id == SessionOption::Level ? LevelAnnouncement(level_) : std::string(o.type);
    Send(std::string(ucci ? "option " : "option name ") + std::string(o.name) + " " + type);
  }
  Send(ucci ? "ucciok" : "uciok");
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
  const OptionDeclaration* option = FindOption(protocol_, name);
  if (!option) {
    // Evaluation weights of the strong level, for tuning matches; not announced.
    if (auto weight = WeightNamed(name)) {
      const auto v = ParseInteger(value);
      if (v && *v >= -MaxEvalWeight && *v <= MaxEvalWeight) {
        evalWeights_.*(*weight) = static_cast<int>(*v);
        return;
      }
      return SendInfoString(name + " takes an integer " + std::to_string(-MaxEvalWeight) + ".." +
                            std::to_string(MaxEvalWeight) + ", not " + Quoted(value));
    }
    return SendInfoString("unknown option " + Quoted(name));
  }
  SetOption(option->id, value);
}

void EngineSession::SetOption(SessionOption option, const std::string& value) {
  switch (option) {
    case SessionOption::UseMillisec:
      if (value == "true" || value == "on") {
        useMillisec_ = true;
      } else if (value == "false" || value == "off") {
        useMillisec_ = false;
      } else {
        SendInfoString("usemillisec takes true or false, not " + Quoted(value));
      }
      return;
    case SessionOption::NewGame:
      return NewGame();
    case SessionOption::Level:
      if (auto level = SearchLevelFromName(value))
        level_ = *level;
      else
        SendInfoString("level takes classic or strong, not " + Quoted(value));
      return;
    case SessionOption::Hash: {
      const auto mb = ParseInteger(value);
      if (mb && *mb >= 1 && *mb <= static_cast<std::int64_t>(MaxHashMb))
        hashMb_ = static_cast<std::size_t>(*mb);
      else
        SendInfoString("hash takes 1.." + std::to_string(MaxHashMb) + " MB, not " + Quoted(value));
      return;
    }
    case SessionOption::Variant:
      if (value != "xiangqi") SendInfoString("only xiangqi is played, not " + Quoted(value));
      return;
  }
}

void EngineSession::NewGame() {
  position_ = gameStart_ = *ParseFen(StartFen);
  gameMoves_.clear();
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
      return SendInfoString("position: 'moves' expected, not " + Quoted(t[i]) + keep);
    for (std::size_t k = i + 1; k < t.size(); ++k) {
      if (auto why = PlayIccs(p, t[k]))
        return SendInfoString("illegal move " + std::to_string(k - i) + " " + Quoted(t[k]) + ": " +
                              *why + keep);
      played.push_back(IccsToMove(t[k]));
    }
  }
  position_ = p;
  record_ = RecordGame(start, played);
  gameStart_ = start;
  gameMoves_ = std::move(played);
  banned_.clear();
}

void EngineSession::BanMoves(const Tokens& t) {
  std::vector<Move> moves;
  for (std::size_t k = 1; k < t.size(); ++k) {
    const Move m = IccsToMove(t[k]);
    if (m == 0)
      return SendInfoString("banmoves: " + Quoted(t[k]) + " is not a move; bans unchanged");
    moves.push_back(m);
  }
  banned_ = std::move(moves);
}

std::optional<GoCommand> EngineSession::ParseGo(const Tokens& t) {
  const std::int64_t msPerUnit = protocol_ == Protocol::Ucci && !useMillisec_ ? 1000 : 1;
  GoReader reader(t, msPerUnit, [this](std::string_view text) { SendInfoString(text); });
  GoCommand go;
  while (reader.Next()) {
    const auto key = FindGoKey(reader.Word(), protocol_, position_.side == Side::Red);
    if (!key) {
      SendInfoString("go: ignoring " + Quoted(reader.Word()));
    } else if (!ReadGoKey(*key, reader, protocol_, go)) {
      return std::nullopt;
    }
  }
  // Without any limit the think goes on until stopped.
  GoRequest& r = go.request;
  if (!r.depth && !r.nodes && !r.remainingMs && !r.moveTimeMs) r.infinite = true;
  return go;
}

std::vector<Move> EngineSession::RootExclusions(const std::vector<Move>& searchMoves) {
  std::vector<Move> excluded = banned_;
  const MoveList legal = LegalMoves(position_);
  auto listed = [&](Move m) {
    return std::find(searchMoves.begin(), searchMoves.end(), m) != searchMoves.end();
  };
  if (!searchMoves.empty()) {
    if (std::none_of(legal.begin(), legal.end(), listed)) {
      SendInfoString("go: searchmoves lists no legal move; searching all");
    } else {
      for (Move m : legal)
        if (!listed(m)) excluded.push_back(m);
    }
  }
  // The referee's losing moves too, while some legal move stays.
  std::vector<Move> withLosing = excluded;
  for (Move m : game::LosingMoves(gameStart_, gameMoves_))
    if (std::find(excluded.begin(), excluded.end(), m) == excluded.end()) withLosing.push_back(m);
  const bool someLeft = std::any_of(legal.begin(), legal.end(), [&](Move m) {
    return std::find(withLosing.begin(), withLosing.end(), m) == withLosing.end();
  });
  return someLeft ? withLosing : excluded;
}

void EngineSession::Go(const Tokens& t) {
  if (thinking_) return SendInfoString("go: already thinking; send stop first");
  const auto go = ParseGo(t);
  if (!go) return SendInfoString("go refused; not thinking");
  JoinThink();

  ThinkOrder order;
  order.position = position_;
  order.excluded = RootExclusions(go->searchMoves);
  order.plan = PlanThink(go->request);
  order.ponder = go->request.ponder;
  order.level = level_;
  if (level_ == SearchLevel::Strong) {
    // The strong search keeps its own time, mid-iteration; the watcher stays as a backstop.
    const GoRequest& request = go->request;
    StrongLimits& limits = order.strongLimits;
    limits.depth = std::min(request.depth.value_or(StrongMaxDepth), StrongMaxDepth);
    limits.nodes = request.nodes.value_or(0);
    if (request.moveTimeMs) {
      const std::int64_t t = *request.moveTimeMs;
      limits.timeMs = std::max<std::int64_t>(1, t - std::min<std::int64_t>(ClockReserveMs, t / 2));
    } else if (request.remainingMs) {
      const MoveTime t =
          TimeForMove({*request.remainingMs, request.incrementMs, request.movesToGo.value_or(0)});
      limits.timeMs = t.hardMs;
      limits.softMs = t.softMs;
    }
    order.plan.depth = limits.depth;
    order.plan.softMs = 0;
    order.plan.hardMs = limits.timeMs ? limits.timeMs + ClockReserveMs / 2 : 0;
    // While pondering the clock is not ours: the watcher starts it at ponderhit.
    if (order.ponder) limits.timeMs = limits.softMs = 0;
    order.record = record_;
    if (!strong_) strong_ = std::make_unique<StrongSearch>(&stop_, hashMb_);
    if (forgetStrong_) strong_->Clear();
    forgetStrong_ = false;
    strong_->SetHashSize(hashMb_);
    strong_->SetEvalWeights(evalWeights_);
  }
  // UCI forbids answering an infinite think before stop; UCCI's ends at the depth cap.
  order.untilStopped = protocol_ == Protocol::Uci && go->request.infinite;

  {
    std::lock_guard lock(thinkMutex_);
    stopRequested_ = false;
    pondering_ = order.ponder;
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

SearchResult EngineSession::RunSearch(const ThinkOrder& order, int depth,
                                      const std::atomic<bool>* stop,
                                      const IterationCallback& onIteration) {
  Search search(stop);
  search.SetExcludedRootMoves(order.excluded);
  return search.SearchToDepth(order.position.board, order.position.side, depth, onIteration);
}

void EngineSession::Think(ThinkOrder order) {
  const ThinkPlan& plan = order.plan;
  std::thread watcher;
  if (plan.hardMs > 0) watcher = std::thread(&EngineSession::Watch, this, plan.hardMs);

  Move move = 0;
  if (order.level == SearchLevel::Strong) {
    move = ThinkStrong(order);
  } else {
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
    const SearchResult result = RunSearch(order, plan.depth, &stop_, onIteration);
    move = result.move;
    if (result.cancelled) {
      // Cancelled before the first iteration completed: the first iteration
      // alone takes microseconds, so run it unbounded.
      move = last.depth > 0 ? last.bestMove : RunSearch(order, 1, nullptr, {}).move;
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
    line += " time " + std::to_string(it.timeMs) + " nodes " + std::to_string(it.nodes);
    if (!it.pv.empty()) line += " pv";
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

std::string EngineSession::ScoreText(int score) const {
  if (protocol_ == Protocol::Ucci) return std::to_string(score);
  // A mate score is MateScore less the ply at which the side to move has no
  // legal move: odd plies when it mates, even ones when it is mated.
  if (score > MateStopThreshold) return "mate " + std::to_string((MateScore - score + 1) / 2);
  if (score < -MateStopThreshold) {
    // Mated after n own moves; with no legal move at all, mate 0.
    const int n = (MateScore + score) / 2;
    return n ? "mate -" + std::to_string(n) : "mate 0";
  }
  return "cp " + std::to_string(score);
}

std::string EngineSession::InfoLine(const SearchIteration& it, std::uint64_t totalNodes) const {
  std::string line = "info depth " + std::to_string(it.depth) + " score " + ScoreText(it.score) +
                     " time " + std::to_string(it.timeMs) + " nodes " + std::to_string(totalNodes);
  const std::vector<Move> pv = it.pv.empty() && it.bestMove ? std::vector{it.bestMove} : it.pv;
  if (!pv.empty()) line += " pv";
  for (Move m : pv) {
    line += ' ';
    line += MoveToIccs(m);
  }
  return line;
}

std::string EngineSession::BestMoveLine(Move m) const {
  if (m) return "bestmove " + MoveToIccs(m);
  return protocol_ == Protocol::Uci ? "bestmove (none)" : "nobestmove";
}

}  // namespace vixdida::cli
