#include "game/move_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/piece.h"
#include "engine/tables.h"
#include "game/notation.h"

namespace vixdida::game {

namespace {

// WXF's letter of each piece type.
constexpr std::array<char, 7> WxfLetters = {'K', 'A', 'E', 'H', 'R', 'C', 'P'};

// How a move looks from the mover's side: files 1..9 counted from the mover's
// right, ranks forward.
struct MoveShape {
  PieceType type = General;
  Side side = Side::Red;
  int fromFile = 0;
  int toFile = 0;
  int rowsForward = 0;
  int index = 0;  // among the mover's pieces of this code on its file, 0 = front-most
  int count = 1;  // how many stand on that file
  // Another file also holds two or more of these pieces (soldiers only).
  bool tandemElsewhere = false;
  char action = '.';  // '+' forward, '-' backward, '.' sideways
  int number = 0;     // the file reached, or the ranks moved
};

int FileOf(Square s, Side side) { return side == Side::Red ? 12 - (s & 0x0F) : (s & 0x0F) - 2; }

MoveShape ShapeOf(const Board& board, Move move) {
  const Square from = MoveFrom(move), to = MoveTo(move);
  const PieceCode piece = board[from];
  MoveShape shape;
  shape.type = static_cast<PieceType>(PieceTypeOf(piece));
  shape.side = SideOf(piece);
  const bool red = shape.side == Side::Red;
  shape.fromFile = FileOf(from, shape.side);
  shape.toFile = FileOf(to, shape.side);
  shape.rowsForward = red ? (from >> 4) - (to >> 4) : (to >> 4) - (from >> 4);

  // Same pieces on each file, and how many stand ahead of the mover.
  std::array<int, 16> perFile{};
  int ahead = 0;
  for (Square s = 0; s < 256; ++s) {
    if (board[s] != piece || !InBoardTable[s]) continue;
    ++perFile[s & 0x0F];
    if (SameFile(s, from) && (red ? s < from : s > from)) ++ahead;
  }
  shape.index = ahead;
  shape.count = perFile[from & 0x0F];
  for (int f = 0; f < 16; ++f) {
    if (f != (from & 0x0F) && perFile[f] >= 2) shape.tandemElsewhere = true;
  }

  const bool diagonal = shape.type == Advisor || shape.type == Elephant || shape.type == Horse;
  if (diagonal || shape.rowsForward != 0) {
    shape.action = shape.rowsForward > 0 ? '+' : '-';
    shape.number = diagonal ? shape.toFile : std::abs(shape.rowsForward);
  } else {
    shape.action = '.';
    shape.number = shape.toFile;
  }
  return shape;
}

char Digit(int value) { return static_cast<char>('0' + value); }

// Pieces on one file are told apart by the file text only for these types.
bool UsesOrder(const MoveShape& s) { return s.count >= 2 && s.type > Elephant; }

// WXF's name of the piece, in place of "C2": "C+", "++", "3-", ...
std::string WxfPieceAndFile(const MoveShape& s) {
  const char letter = WxfLetters[s.type];
  const char file = Digit(s.fromFile);
  if (!UsesOrder(s)) return {letter, file};
  const bool front = s.index == 0, rear = s.index == s.count - 1;
  if (s.type != Soldier || (s.count == 2 && !s.tandemElsewhere)) {
    return {letter, front ? '+' : '-'};
  }
  if (s.tandemElsewhere) return {file, front ? '+' : rear ? '-' : file};
  switch (s.count) {
    case 3:
      return {letter, front ? '+' : rear ? '-' : file};
    case 4:
      return std::array<std::string, 4>{"++", "P+", "P-", "--"}[s.index];
    default:
      return std::array<std::string, 5>{"++", "P+", std::string{'P', file}, "P-", "--"}[s.index];
  }
}

std::string WxfText(const MoveShape& s) { return WxfPieceAndFile(s) + s.action + Digit(s.number); }

// The spellings of the move after Normalise(): WXF's form and the Chinese
// order words (f, m, b for 前, 中, 后; a digit for 一..五) before the piece or
// the file. For a piece that shares its file, `loose` is the plain form
// "C2+1", read only when no text fits better and one legal move fits it.
struct Spellings {
  std::vector<std::string> exact;
  std::string loose;
};

Spellings SpellingsOf(const MoveShape& s) {
  const char letter = WxfLetters[s.type];
  const std::string tail{s.action, Digit(s.number)};
  Spellings out;
  out.exact.push_back(WxfText(s));
  if (!UsesOrder(s)) return out;
  out.loose = std::string{letter, Digit(s.fromFile)} + tail;
  std::vector<char> orders = {Digit(s.index + 1)};
  if (s.index == 0) orders.push_back('f');
  if (s.index == s.count - 1) orders.push_back('b');
  if (s.count == 3 && s.index == 1) orders.push_back('m');
  for (char order : orders) {
    out.exact.push_back(std::string{order, letter} + tail);
    out.exact.push_back(std::string{order, letter, Digit(s.fromFile)} + tail);
    // A digit order before a file would read like WXF's "33.4".
    if (order > '9') out.exact.push_back(std::string{order, Digit(s.fromFile)} + tail);
  }
  return out;
}

// One code point of UTF-8 text; 0 for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return 0;
  }
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return c;
}

// Full-width ASCII (U+FF01..U+FF5E) as its half-width form.
char32_t HalfWidth(char32_t c) { return c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c; }

// The character a code point stands for in the common spelling, 0 when it
// has no place in a move text, ' ' for blanks.
char NormalChar(char32_t c) {
  c = HalfWidth(c);
  if (c == ' ' || c == '\t' || c == 0x3000) return ' ';
  if (c >= '0' && c <= '9') return static_cast<char>(c);
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  switch (c) {
    case 'K':
    case 'G':
      return 'K';
    case 'A':
      return 'A';
    case 'E':
    case 'B':
      return 'E';
    case 'H':
    case 'N':
      return 'H';
    case 'R':
      return 'R';
    case 'C':
      return 'C';
    case 'P':
    case 'S':
      return 'P';
    case '+':
      return '+';
    case '-':
      return '-';
    case '.':
    case '=':
      return '.';
    case U'一':
      return '1';
    case U'二':
      return '2';
    case U'三':
      return '3';
    case U'四':
      return '4';
    case U'五':
      return '5';
    case U'六':
      return '6';
    case U'七':
      return '7';
    case U'八':
      return '8';
    case U'九':
      return '9';
    case U'帅':
    case U'帥':
    case U'将':
    case U'將':
      return 'K';
    case U'仕':
    case U'士':
      return 'A';
    case U'相':
    case U'象':
      return 'E';
    case U'马':
    case U'馬':
    case U'傌':
      return 'H';
    case U'车':
    case U'車':
    case U'俥':
      return 'R';
    case U'炮':
    case U'砲':
    case U'包':
      return 'C';
    case U'兵':
    case U'卒':
      return 'P';
    case U'进':
    case U'進':
      return '+';
    case U'退':
      return '-';
    case U'平':
      return '.';
    case U'前':
      return 'f';
    case U'中':
      return 'm';
    case U'后':
    case U'後':
      return 'b';
    default:
      return 0;
  }
}

// The text in the common spelling of Spellings(), or nothing when it holds a
// character no move text has, or does not have the shape of one.
std::optional<std::string> Normalise(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const char c = NormalChar(NextCodePoint(text, i));
    if (c == 0) return std::nullopt;
    if (c != ' ') out += c;
  }
  const std::size_t n = out.size();
  if (n < 4 || n > 5) return std::nullopt;
  if (out[n - 1] < '1' || out[n - 1] > '9') return std::nullopt;
  if (out[n - 2] != '+' && out[n - 2] != '-' && out[n - 2] != '.') return std::nullopt;
  return out;
}

// "H2-E2", "h2e2", "ｈ２ｅ２": two squares, or nothing.
std::optional<Move> IccsMove(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = HalfWidth(NextCodePoint(text, i));
    if (c == ' ' || c == '\t' || c == 0x3000) continue;
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c > 0x7F) return std::nullopt;
    plain += static_cast<char>(c);
  }
  if (plain.size() == 5 && plain[2] == '-') plain.erase(2, 1);
  const auto isFile = [](char c) { return c >= 'a' && c <= 'i'; };
  const auto isRank = [](char c) { return c >= '0' && c <= '9'; };
  if (plain.size() != 4 || !isFile(plain[0]) || !isRank(plain[1]) || !isFile(plain[2]) ||
      !isRank(plain[3])) {
    return std::nullopt;
  }
  return IccsToMove(plain);
}

// Chinese with the file in place of the piece's name: "前七进一".
std::string ChineseOrderAndFileText(const MoveShape& s) {
  static constexpr std::array<std::string_view, 6> Orders = {"", "一", "二", "三", "四", "五"};
  std::string text;
  if (s.index == 0) {
    text = "前";
  } else if (s.index == s.count - 1) {
    text = "后";
  } else if (s.count == 3) {
    text = "中";
  } else {
    text = Orders[static_cast<std::size_t>(s.index + 1)];
  }
  text += ChineseNumber(s.side, s.fromFile);
  text += s.action == '+' ? "进" : s.action == '-' ? "退" : "平";
  text += ChineseNumber(s.side, s.number);
  return text;
}

}  // namespace

std::string WriteMoveText(const Position& position, Move move, MoveFormat format) {
  const Square from = MoveFrom(move), to = MoveTo(move);
  switch (format) {
    case MoveFormat::Iccs: {
      std::string text = MoveToIccs(move);
      std::transform(text.begin(), text.end(), text.begin(),
                     [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
      return text.substr(0, 2) + "-" + text.substr(2);
    }
    case MoveFormat::Chinese: {
      std::string text = ChineseMoveText(from, to, position.board);
      if (ReadMoveText(position, text).move == move) return text;
      return ChineseOrderAndFileText(ShapeOf(position.board, move));
    }
    case MoveFormat::Wxf:
      return WxfText(ShapeOf(position.board, move));
  }
  return {};
}

MoveReading ReadMoveText(const Position& position, std::string_view text) {
  if (const auto iccs = IccsMove(text)) {
    if (!IsLegal(position, *iccs)) return {0, MoveTextError::NoSuchMove};
    return {*iccs, MoveTextError::None};
  }
  const auto wanted = Normalise(text);
  if (!wanted) return {0, MoveTextError::Unreadable};
  // The exact spellings first; the plain form of a piece sharing its file
  // only when nothing fits exactly.
  Move exact = 0, loose = 0;
  bool exactTwice = false, looseTwice = false;
  for (Move move : LegalMoves(position)) {
    const Spellings spellings = SpellingsOf(ShapeOf(position.board, move));
    if (std::find(spellings.exact.begin(), spellings.exact.end(), *wanted) !=
        spellings.exact.end()) {
      exactTwice = exactTwice || exact != 0;
      exact = move;
    } else if (spellings.loose == *wanted) {
      looseTwice = looseTwice || loose != 0;
      loose = move;
    }
  }
  if (exactTwice || (exact == 0 && looseTwice)) return {0, MoveTextError::Ambiguous};
  if (exact != 0) return {exact, MoveTextError::None};
  if (loose != 0) return {loose, MoveTextError::None};
  return {0, MoveTextError::NoSuchMove};
}

}  // namespace vixdida::game
