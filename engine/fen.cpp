/*
 * Converts between positions and FEN text, and between squares and ICCS coordinates, on a
 * 16-column board whose playable squares are rows 3 to 12 and columns 3 to 11. ParseFen reads the
 * placement, the side and an optional halfmove field, and returns nullopt with a reason for bad
 * input. ToFen writes the same layout back, always with "- -" and a move number of 1. FEN ranks
 * and ICCS digits run in opposite directions: FEN rank 0 is row 3, which ICCS calls 9.
 */
#include "engine/fen.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "engine/piece.h"

namespace vixdida {

namespace {

// The case of the letter gives the colour and the letter gives the type. Both b and e mean
// elephant, and both n and h mean horse. Any other character gives 0, which the caller reports as
// an unknown letter.
int FenCharToPiece(char c) {
  int colour = std::isupper(static_cast<unsigned char>(c)) ? RedFlag : BlackFlag;
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'k':
      return colour + General;
    case 'a':
      return colour + Advisor;
    case 'b':
    case 'e':
      return colour + Elephant;
    case 'n':
    case 'h':
      return colour + Horse;
    case 'r':
      return colour + Chariot;
    case 'c':
      return colour + Cannon;
    case 'p':
      return colour + Soldier;
    default:
      return 0;
  }
}

// Stores the message only when a destination is given and always returns false, so callers may
// pass null when they want no reason.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

constexpr const char* TypeNames[7] = {"generals", "advisors", "elephants", "horses",
                                      "chariots", "cannons",  "soldiers"};

}  // namespace

std::optional<Position> ParseFen(std::string_view fen, std::string* error) {
  size_t pos = 0;
  while (pos < fen.size() && fen[pos] == ' ') ++pos;
  size_t end = fen.find(' ', pos);
  std::string_view placement =
      fen.substr(pos, end == std::string_view::npos ? fen.npos : end - pos);
  if (placement.empty()) {
    Fail(error, "empty FEN");
    return std::nullopt;
  }

  Position p;
  // Indexed by piece code, which is the colour flag plus the type. Its 23 entries reach the
  // highest code, the black flag 16 plus soldier type 6.
  int counts[23] = {};
  int rank = 0, file = 0;
  for (size_t i = 0; i < placement.size(); ++i) {
    char c = placement[i];
    if (c == '/') {
      if (file != 9) {
        Fail(error,
             "rank " + std::to_string(rank + 1) + " has " + std::to_string(file) + " files, not 9");
        return std::nullopt;
      }
      ++rank;
      file = 0;
      if (rank >= 10) {
        Fail(error, "more than 10 ranks");
        return std::nullopt;
      }
      continue;
    }
    if (c >= '1' && c <= '9') {
      file += c - '0';
    } else {
      int piece = FenCharToPiece(c);
      if (piece == 0) {
        Fail(error, std::string("unknown letter '") + c + "'");
        return std::nullopt;
      }
      // The file < 9 guard keeps an extra piece from being written into the next rank. The
      // overflow is still counted and is refused just below; for example, a tenth letter in a rank
      // makes file 10.
      if (file < 9) p.board[(rank + 3) * 16 + file + 3] = static_cast<PieceCode>(piece);
      ++counts[piece];
      ++file;
    }
    // This is checked after every character, so "54" fills a rank exactly while "55" fails here.
    if (file > 9) {
      Fail(error, "rank " + std::to_string(rank + 1) + " has more than 9 files");
      return std::nullopt;
    }
  }
  if (file != 9) {
    Fail(error,
         "rank " + std::to_string(rank + 1) + " has " + std::to_string(file) + " files, not 9");
    return std::nullopt;
  }
  // rank counts slashes, so ten ranks end at rank 9. Any other count is refused.
  if (rank != 9) {
    Fail(error, "FEN has " + std::to_string(rank + 1) + " ranks, not 10");
    return std::nullopt;
  }
  for (int type = 0; type < 7; ++type) {
    for (int colour : {8, 16}) {
      // Only an upper limit per side is enforced, so fewer pieces, even no general, still pass.
      if (counts[colour + type] > PiecesPerSide[type]) {
        Fail(error,
             std::string("too many ") + (colour == RedFlag ? "red " : "black ") + TypeNames[type]);
        return std::nullopt;
      }
    }
  }

  pos = end;
  while (pos != std::string_view::npos && pos < fen.size() && fen[pos] == ' ') ++pos;
  if (pos == std::string_view::npos || pos >= fen.size()) {
    Fail(error, "missing side to move");
    return std::nullopt;
  }
  end = fen.find(' ', pos);
  std::string_view side = fen.substr(pos, end == std::string_view::npos ? fen.npos : end - pos);
  // "r" is accepted for Red as well as "w".
  if (side == "w" || side == "r") {
    p.side = Side::Red;
  } else if (side == "b") {
    p.side = Side::Black;
  } else {
    Fail(error, "side to move must be w, r or b, not '" + std::string(side) + "'");
    return std::nullopt;
  }

  // Castling and en passant fields ("- -") carry nothing in xiangqi; the
  // halfmove field after them is the plies since the last capture.
  std::vector<std::string_view> rest;
  for (pos = end; pos != std::string_view::npos && pos < fen.size();) {
    while (pos < fen.size() && fen[pos] == ' ') ++pos;
    if (pos >= fen.size()) break;
    end = fen.find(' ', pos);
    rest.push_back(fen.substr(pos, end == std::string_view::npos ? fen.npos : end - pos));
    pos = end;
  }
  // With fewer than three fields after the side, halfmoveClock keeps its default value. Otherwise
  // the whole field must be a non-negative decimal: "12" gives 12, while "12x" and "-1" are
  // refused.
  if (rest.size() >= 3) {
    const std::string_view half = rest[2];
    int value = 0;
    const auto [ptr, ec] = std::from_chars(half.data(), half.data() + half.size(), value);
    if (ec != std::errc() || ptr != half.data() + half.size() || value < 0) {
      Fail(error, "halfmove count must be a number of plies, not '" + std::string(half) + "'");
      return std::nullopt;
    }
    p.halfmoveClock = value;
  }
  return p;
}

// p & 7 selects the type letter. Any value that is not a piece code gives '?'.
char PieceToFenChar(PieceCode p) {
  static constexpr char Letters[] = "kabnrcp";
  if (!IsPieceCode(p)) return '?';
  char c = Letters[p & 7];
  return IsRed(p) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
}

std::string ToFen(const Position& position) {
  const Board& board = position.board;
  std::string out;
  for (int row = 3; row <= 12; ++row) {
    int empty = 0;
    for (int file = 3; file <= 11; ++file) {
      PieceCode p = board[row * 16 + file];
      // Any value that is not a piece code counts as an empty square, so each rank gets exactly
      // nine files.
      if (!IsPieceCode(p)) {
        ++empty;
        continue;
      }
      if (empty) out += static_cast<char>('0' + empty);
      empty = 0;
      out += PieceToFenChar(p);
    }
    if (empty) out += static_cast<char>('0' + empty);
    if (row != 12) out += '/';
  }
  out += position.side == Side::Red ? " w" : " b";
  out += " - - " + std::to_string(position.halfmoveClock) + " 1";
  return out;
}

std::string SquareToIccs(Square s) {
  std::string t(2, ' ');
  // For example, square 0xC3 (row 12, column 3) gives "a0", and 0x3B gives "i9".
  t[0] = static_cast<char>('a' + (s & 0x0F) - 3);
  t[1] = static_cast<char>('0' + 12 - (s >> 4));
  return t;
}

std::string MoveToIccs(Move m) { return SquareToIccs(MoveFrom(m)) + SquareToIccs(MoveTo(m)); }

// Returns 0 unless the text is exactly four characters with files a–i (in either case) and ranks
// 0–9. It does not check legality. For example, "h2e2" gives the squares 0xAA and 0xA7.
Move IccsToMove(std::string_view text) {
  if (text.size() != 4) return 0;
  Square sq[2];
  for (int i = 0; i < 2; ++i) {
    char f = static_cast<char>(std::tolower(static_cast<unsigned char>(text[2 * i])));
    char r = text[2 * i + 1];
    if (f < 'a' || f > 'i' || r < '0' || r > '9') return 0;
    sq[i] = (12 - (r - '0')) * 16 + (f - 'a') + 3;
  }
  return MakeMoveCode(sq[0], sq[1]);
}

}  // namespace vixdida
