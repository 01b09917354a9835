/*
 * Reads and writes the fixed-size xq position file. EncodeXq lays out the tag, the side as four
 * little-endian bytes and the raw board. DecodeXq checks the tag and length, reads the side back
 * unchanged, takes the board from the last 256 bytes with non-piece bytes emptied, and refuses
 * boards that PlausibleBoard rejects. LoadXqFile caps the read before decoding.
 */
#include "files/xq_file.h"

#include <algorithm>

#include "engine/piece.h"
#include "engine/tables.h"
#include "files/atomic_write.h"
#include "files/whole_file_read.h"

namespace vixdida::files {

namespace {

// The side follows the 12-byte tag and the board starts four bytes later, at 16, so 16 + 256 = 272
// = XqFileSize.
constexpr std::size_t SideOffset = 12;
constexpr std::size_t BoardSize = 256;

bool PlausibleBoard(const Board& board) {
  std::array<int, 23> count{};
  for (int s = 0; s < 256; ++s) {
    PieceCode p = board[s];
    if (p == 0) continue;
    if (!InBoardTable[s]) return false;
    if (++count[p] > StandardSetCount(p)) return false;
  }
  return true;
}

}  // namespace

std::array<std::uint8_t, XqFileSize> EncodeXq(const Board& board, std::int32_t sideToMove) {
  std::array<std::uint8_t, XqFileSize> bytes{};
  std::copy(XqTag.begin(), XqTag.end(), bytes.begin());
  auto side = static_cast<std::uint32_t>(sideToMove);
  // Byte i holds bits 8i to 8i+7, so a side of 1 is written as 01 00 00 00.
  for (int i = 0; i < 4; ++i) bytes[SideOffset + i] = static_cast<std::uint8_t>(side >> (8 * i));
  std::copy(board.begin(), board.end(), bytes.begin() + SideOffset + 4);
  return bytes;
}

std::optional<XqContents> DecodeXq(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < XqTag.size() || !std::equal(XqTag.begin(), XqTag.end(), bytes.begin())) {
    return std::nullopt;
  }
  if (bytes.size() < XqFileSize) return std::nullopt;

  XqContents contents;
  std::uint32_t side = 0;
  for (int i = 0; i < 4; ++i) side |= std::uint32_t{bytes[SideOffset + i]} << (8 * i);
  // The value is kept bit for bit: a stored FF FF FF FF reads back as -1, and EncodeXq writes it
  // back the same way.
  contents.storedSide = static_cast<std::int32_t>(side);
  contents.position.side = SideFromRaw(contents.storedSide);

  Board& board = contents.position.board;
  auto stored = bytes.last(BoardSize);
  for (std::size_t s = 0; s < BoardSize; ++s) board[s] = IsPieceCode(stored[s]) ? stored[s] : 0;
  if (!PlausibleBoard(board)) return std::nullopt;
  return contents;
}

std::optional<XqContents> LoadXqFile(const std::string& path) {
  const FileRead read = ReadWholeFile(path, XqMaxFileSize);
  if (read.status != FileRead::Status::Ok) return std::nullopt;
  return DecodeXq(read.bytes);
}

bool SaveXqFile(const std::string& path, const Board& board, std::int32_t sideToMove,
                std::string* error) {
  return WriteFileAtomically(path, EncodeXq(board, sideToMove), error);
}

}  // namespace vixdida::files
