// PGN game records as xiangqi programs exchange them: tag pairs, then the
// moves with their numbers, comments, variations and the result. This layer
// knows the text, not the rules: the moves come and go as their texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vixdida::files {

// Anything bigger is refused unread.
inline constexpr std::size_t PgnMaxFileSize = std::size_t{1} << 20;

struct PgnTag {
  std::string name;
  std::string value;
  bool operator==(const PgnTag&) const = default;
};

// The first game of a text.
struct PgnGame {
  std::vector<PgnTag> tags;
  // The move texts in order, without numbers, comments, variations, NAGs or
  // "!"/"?" marks.
  std::vector<std::string> moves;
  // The line of the text each move stands on, from 1.
  std::vector<int> moveLines;
  std::string result;  // "1-0", "0-1", "1/2-1/2", "*", or empty when none was written
  // The value of a tag, or nothing.
  const std::string* Tag(std::string_view name) const;
};

enum class PgnError {
  None,
  CannotRead,  // the file cannot be read, or is not a regular file
  TooLarge,    // over PgnMaxFileSize
  NoGame,      // neither a tag nor a move
  BrokenTag,   // a "[" without its name, value or "]"
};

struct PgnRead {
  PgnGame game;
  PgnError error = PgnError::None;
  int errorLine = 0;    // where a BrokenTag starts
  int gamesInText = 0;  // how many games the text holds; only the first is read
};

// Reads the first game of UTF-8 text (a byte order mark is skipped; text
// that is not UTF-8 is read as GB18030, as older Chinese programs write it).
PgnRead ParsePgn(std::string_view text);

// Reads a file of at most PgnMaxFileSize bytes.
PgnRead LoadPgnFile(const std::string& path);

// The text of one game: the tags in the given order, then the moves numbered
// in pairs ("1. a b 2. c d"), a game whose first move is Black's starting
// "1. ... a" as "1... a", then the result. Lines stay within 80 columns
// where the texts allow.
std::string FormatPgn(const std::vector<PgnTag>& tags, const std::vector<std::string>& moves,
                      bool blackMovesFirst, std::string_view result);

// Saved atomically, like the xq file. On failure returns false and, if
// `error` is given, says what went wrong.
bool SavePgnFile(const std::string& path, std::string_view text, std::string* error = nullptr);

}  // namespace vixdida::files
