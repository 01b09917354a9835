/*
 * Reads and writes game records in PGN. ParsePgn drops a byte order mark, takes the text as UTF-8
 * or converts it from GB18030, and runs Reader. Reader makes a single pass over the text that
 * tracks line numbers, skips comments, variations, '$' glyphs and '%' lines, and counts games
 * while keeping only the first game's tags, moves with their lines, and result. LoadPgnFile feeds
 * a size-limited file to ParsePgn. FormatPgn writes tag pairs and numbered moves wrapped at
 * LineWidth columns, and SavePgnFile stores that text with WriteFileAtomically.
 */
#include "files/pgn.h"

#include <iconv.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <span>

#include "files/atomic_write.h"
#include "files/whole_file_read.h"

namespace vixdida::files {

namespace {

constexpr std::size_t LineWidth = 80;

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    // For a multi-byte lead, the sequence ends at i + extra, which must lie inside the text. The
    // (extra == 0) term keeps a single ASCII byte from ever failing this test.
    if (extra < 0 || i + extra >= text.size() + (extra == 0)) return false;
    for (int k = 1; k <= extra; ++k) {
      // Each following byte must have the form 10xxxxxx. Only the lead byte's length class and
      // these bytes are checked.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// GB18030 (which contains GBK and GB2312) as UTF-8, or nothing.
std::optional<std::string> Gb18030ToUtf8(std::string_view text) {
  iconv_t cd = ::iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // No GB18030 sequence of n bytes becomes more than 2n UTF-8 bytes, so this buffer holds the
  // whole conversion in one iconv call.
  std::string out(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* dest = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = ::iconv(cd, &in, &inLeft, &dest, &outLeft);
  ::iconv_close(cd);
  // An invalid or truncated input sequence makes iconv fail or leave input unread; either way the
  // text is refused rather than partly converted.
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

bool IsResult(std::string_view token) {
  return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The move in a token such as "12.", "1...", "3.C2.5" or "1.炮二平五". WXF's
// "33.4" (the middle soldier of file 3) stays whole.
std::string_view WithoutMoveNumber(std::string_view token) {
  std::size_t digits = 0;
  while (digits < token.size() && IsDigit(token[digits])) ++digits;
  // Tokens that do not start with digits and a dot, such as "C2.5", and tokens made only of digits
  // come back unchanged.
  if (digits == 0 || digits == token.size() || token[digits] != '.') return token;
  std::size_t dots = digits;
  while (dots < token.size() && token[dots] == '.') ++dots;
  const std::string_view rest = token.substr(dots);
  // A single character after a single dot is a WXF move such as "33.4", not a numbered move.
  if (rest.size() == 1 && dots - digits == 1) return token;
  // "12." and "1..." leave nothing here, and Read skips such tokens.
  return rest;
}

// Without trailing "!" and "?" marks.
std::string_view WithoutMarks(std::string_view token) {
  while (!token.empty() && (token.back() == '!' || token.back() == '?')) token.remove_suffix(1);
  return token;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Only the first game's tags, moves, move lines and result are kept; later games are only
  // counted in gamesInText.
  PgnRead Read() {
    PgnRead read;
    for (;;) {
      SkipBlanks();
      if (AtEnd()) break;
      const char c = text_[pos_];
      if (c == '%' && AtLineStart()) {
        SkipLine();
      } else if (c == '[') {
        // A tag seen after moves or a result starts a new game, while consecutive tags stay in one
        // game.
        if (state_ != State::Tags) BeginGame(read, State::Tags);
        const int line = line_;
        PgnTag tag;
        if (!ReadTag(tag)) {
          // A broken tag in the first game is an error reported at the line where the tag began.
          if (read.gamesInText == 1) {
            read.error = PgnError::BrokenTag;
            read.errorLine = line;
            return read;
          }
          break;  // a later game is broken: the first one is complete
        }
        if (read.gamesInText == 1) read.game.tags.push_back(std::move(tag));
      } else if (c == '{') {
        SkipPast('}');
      } else if (c == ';') {
        SkipLine();
      } else if (c == '(') {
        SkipVariation();
      } else if (c == ')' || c == ']' || c == '}') {
        ++pos_;
      } else if (c == '$') {
        ++pos_;
        while (!AtEnd() && IsDigit(text_[pos_])) ++pos_;
      } else {
        const int line = line_;
        const std::string_view token = ReadToken();
        if (IsResult(token)) {
          // A result seen before anything else starts no game, so a text holding only "*" reads as
          // NoGame. A second result right after one that ended a game counts as a further game
          // without moves.
          if (state_ == State::Ended) BeginGame(read, State::Moves);
          if (read.gamesInText == 1) read.game.result = std::string(token);
          state_ = State::Ended;
          continue;
        }
        const std::string_view move = WithoutMarks(WithoutMoveNumber(token));
        // Bare move numbers and tokens made only of marks leave nothing and are skipped without
        // changing the state.
        if (move.empty()) continue;
        // Moves that follow tags belong to that game; moves at the start of the text or after a
        // result begin a new game.
        if (state_ != State::Moves) {
          if (state_ == State::Tags) {
            state_ = State::Moves;
          } else {
            BeginGame(read, State::Moves);
          }
        }
        if (read.gamesInText == 1) {
          read.game.moves.emplace_back(move);
          read.game.moveLines.push_back(line);
        }
      }
    }
    if (read.gamesInText == 0) read.error = PgnError::NoGame;
    return read;
  }

 private:
  enum class State { Before, Tags, Moves, Ended };

  void BeginGame(PgnRead& read, State state) {
    ++read.gamesInText;
    state_ = state;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  bool AtLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }
  // Every skip that may cross a newline goes through Step, so that line_ stays the line of pos_.
  // SkipLine stops before its newline and leaves it for SkipBlanks to count.
  void Step() {
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }
  void SkipBlanks() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                        text_[pos_] == '\n')) {
      Step();
    }
  }
  void SkipLine() {
    while (!AtEnd() && text_[pos_] != '\n') ++pos_;
  }
  // Past the next `end`, or to the end of the text.
  void SkipPast(char end) {
    while (!AtEnd() && text_[pos_] != end) Step();
    if (!AtEnd()) ++pos_;
  }
  // A variation with the variations, comments and rest-of-line comments in it.
  void SkipVariation() {
    // Starts on the opening '(' with depth 0, so that character raises the depth to 1 and the
    // matching ')' returns. Braces and ';' comments are skipped whole so their parentheses are not
    // counted, and an unclosed variation runs to the end of the text.
    int depth = 0;
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c == '{') {
        SkipPast('}');
        continue;
      }
      if (c == ';') {
        SkipLine();
        continue;
      }
      Step();
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return;
    }
  }
  std::string_view ReadToken() {
    const std::size_t start = pos_;
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}' || c == '(' ||
          c == ')' || c == '[' || c == ']' || c == ';' || c == '$') {
        break;
      }
      ++pos_;
    }
    if (pos_ == start) ++pos_;  // never so: the caller saw a token character
    return text_.substr(start, pos_ - start);
  }
  // [Name "value"], with \" and \\ escapes in the value.
  bool ReadTag(PgnTag& tag) {
    ++pos_;  // '['
    SkipBlanks();
    while (!AtEnd() &&
           (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
      tag.name += text_[pos_++];
    }
    SkipBlanks();
    // A tag needs a name made of letters, digits or '_', followed by a quoted value; anything else
    // fails the tag.
    if (tag.name.empty() || AtEnd() || text_[pos_] != '"') return false;
    ++pos_;
    for (;;) {
      // A value may not span lines, so a missing closing quote fails at the end of its line
      // instead of swallowing the rest of the game.
      if (AtEnd() || text_[pos_] == '\n') return false;
      char c = text_[pos_++];
      if (c == '"') break;
      // Only a backslash before a quote or before another backslash is an escape; any other
      // backslash stays in the value.
      if (c == '\\' && !AtEnd() && (text_[pos_] == '"' || text_[pos_] == '\\')) c = text_[pos_++];
      tag.value += c;
    }
    SkipBlanks();
    // A missing ']' also fails the tag.
    if (AtEnd() || text_[pos_] != ']') return false;
    ++pos_;
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  State state_ = State::Before;
};

// Columns on a terminal: one for ASCII, two for the Chinese characters and
// full-width digits of a move text.
std::size_t Columns(std::string_view text) {
  // A lead byte of a multi-byte character counts as two columns and its continuation bytes as
  // none, so "1. 炮二平五" takes 3 + 4*2 = 11 columns.
  std::size_t columns = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      ++columns;
    } else if ((byte & 0xC0) != 0x80) {
      columns += 2;
    }
  }
  return columns;
}

// The reverse of ReadTag's escapes, so a written value reads back unchanged.
std::string Escaped(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// Returns the first tag with that name. The pointer stays valid only while tags is not resized.
const std::string* PgnGame::Tag(std::string_view name) const {
  for (const auto& tag : tags) {
    if (tag.name == name) return &tag.value;
  }
  return nullptr;
}

PgnRead ParsePgn(std::string_view text) {
  // A UTF-8 byte order mark is dropped before the encoding check.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Pure ASCII passes as UTF-8, so GB18030 is tried only for text that is not valid UTF-8.
  if (IsUtf8(text)) return Reader(text).Read();
  if (const auto converted = Gb18030ToUtf8(text)) return Reader(*converted).Read();
  // Text in neither encoding is reported as NoGame.
  PgnRead read;
  read.error = PgnError::NoGame;
  return read;
}

PgnRead LoadPgnFile(const std::string& path) {
  const FileRead file = ReadWholeFile(path, PgnMaxFileSize);
  if (file.status != FileRead::Status::Ok) {
    PgnRead read;
    // Any failure other than the size limit is reported as CannotRead.
    read.error =
        file.status == FileRead::Status::TooLarge ? PgnError::TooLarge : PgnError::CannotRead;
    return read;
  }
  return ParsePgn(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

std::string FormatPgn(const std::vector<PgnTag>& tags, const std::vector<std::string>& moves,
                      bool blackMovesFirst, std::string_view result) {
  std::string text;
  for (const auto& tag : tags) text += "[" + tag.name + " \"" + Escaped(tag.value) + "\"]\n";
  text += '\n';

  std::string line;
  // A move and its number are added as one unit, so a number never ends a line apart from its
  // move. A unit wider than LineWidth still goes on a line of its own.
  const auto add = [&](const std::string& unit) {
    if (!line.empty() && Columns(line) + 1 + Columns(unit) > LineWidth) {
      text += line + '\n';
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += unit;
  };
  // With Black moving first the plies shift by one, so moves[0] prints as "1... X" and moves[1] as
  // "2. Y". With Red first, moves[0] prints as "1. X" and moves[1] follows with no number.
  const std::size_t first = blackMovesFirst ? 1 : 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::size_t ply = i + first;
    const std::string number = std::to_string(ply / 2 + 1);
    if (ply % 2 == 0) {
      add(number + ". " + moves[i]);
    } else if (i == 0) {
      add(number + "... " + moves[i]);
    } else {
      add(moves[i]);
    }
  }
  // An empty result is written as "*", which Read also accepts as a result.
  add(std::string(result.empty() ? "*" : result));
  // The last line is never flushed by add, so it is written here; it always holds at least the
  // result.
  text += line + '\n';
  return text;
}

bool SavePgnFile(const std::string& path, std::string_view text, std::string* error) {
  // Goes through WriteFileAtomically, so a failed save leaves the old file whole.
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

}  // namespace vixdida::files
