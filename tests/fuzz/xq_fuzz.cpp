// libFuzzer target: the xq decoder must never crash, and what it accepts must
// be a board the game can take: piece codes on playing squares only, and a
// byte-exact round trip through the encoder. The notation is run over the
// accepted board as well, since it walks files of any board it is given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/piece.h"
#include "engine/tables.h"
#include "files/xq_file.h"
#include "game/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vixdida;
  auto contents = files::DecodeXq(std::span<const std::uint8_t>(data, size));
  if (!contents) return 0;
  const Board& board = contents->position.board;
  for (int s = 0; s < 256; ++s) {
    if (board[s] != 0 && (!IsPieceCode(board[s]) || !InBoardTable[s])) std::abort();
  }
  auto bytes = files::EncodeXq(board, contents->storedSide);
  auto again = files::DecodeXq(bytes);
  if (!again || !(*again == *contents)) std::abort();

  // From and to squares out of the side bytes, any values.
  Square from = data[12], to = data[13];
  volatile std::size_t sink = game::MoveToNotation(from, to, board, data[14]).size();
  for (int s = 0; s < 256; ++s) {
    sink = sink + game::MoveToNotation(s, (s + data[15]) & 0xFF, board, 1).size();
  }
  return 0;
}
