// The xq position file: a 12-byte tag, the side to move as a little-endian
// 32-bit integer and the 256-byte board, 272 bytes in all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/position.h"
#include "engine/types.h"

namespace vixdida::files {

// "vix_象棋文件" in GBK, without terminator.
inline constexpr std::array<std::uint8_t, 12> XqTag = {'v',  'i',  'x',  '_',  0xCF, 0xF3,
                                                       0xC6, 0xE5, 0xCE, 0xC4, 0xBC, 0xFE};
inline constexpr std::size_t XqFileSize = 272;
// Anything bigger is refused unread, so a huge file cannot exhaust memory.
inline constexpr std::size_t XqMaxFileSize = std::size_t{1} << 20;

// What a file holds: the position, and the side as the file stores it, which
// is written back as it was (any non-zero value means Red to move).
struct XqContents {
  Position position;
  std::int32_t storedSide = 1;
  bool operator==(const XqContents&) const = default;
};

std::array<std::uint8_t, XqFileSize> EncodeXq(const Board& board, std::int32_t sideToMove);

// Refuses (nothing) a file with another tag, shorter than 272 bytes, or whose
// board has a piece on a border square or more pieces of one kind than a side
// owns. The board is the last 256 bytes, so extra bytes in between are
// skipped; bytes that are no piece code become empty squares.
std::optional<XqContents> DecodeXq(std::span<const std::uint8_t> bytes);

// A file that cannot be read, is not a regular file or is larger than
// XqMaxFileSize is refused like a damaged one.
std::optional<XqContents> LoadXqFile(const std::string& path);

// Saved with WriteFileAtomically: the old file survives any failure, links
// are followed and anything but a regular file is refused. On failure
// returns false and, if `error` is given, says what went wrong.
bool SaveXqFile(const std::string& path, const Board& board, std::int32_t sideToMove,
                std::string* error = nullptr);

}  // namespace vixdida::files
