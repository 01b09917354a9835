/*
 * Stores search results in buckets of two entries. Resize picks a power-of-two bucket count so
 * that BucketOf can index with key & mask_. Probe checks the deep entry, then the recent one,
 * against the key's high 32 bits. Store decides which slot a new result takes. generation_, raised
 * by NewSearch and reset by Clear, lets Store overwrite deep entries left by earlier thinks
 * whatever their depth.
 */
#include "engine/transposition_table.h"

#include <algorithm>

namespace vixdida {

void TranspositionTable::Resize(std::size_t mb) {
  mb = std::clamp<std::size_t>(mb, 1, MaxHashMb);
  std::size_t count = 1;
  while (count * 2 * sizeof(Bucket) <= mb * 1024 * 1024) count *= 2;
  if (count == buckets_.size()) return;
  buckets_.assign(count, Bucket{});
  // Releases the old capacity when the table shrinks.
  buckets_.shrink_to_fit();
  mask_ = count - 1;
}

void TranspositionTable::Clear() {
  std::fill(buckets_.begin(), buckets_.end(), Bucket{});
  generation_ = 0;
}

const TableEntry* TranspositionTable::Probe(std::uint64_t key) const {
  const Bucket& b = BucketOf(key);
  const std::uint32_t check = static_cast<std::uint32_t>(key >> 32);
  // A bound of None marks an empty slot, whose zero check would otherwise match any key with a
  // zero high half.
  if (b.deep.check == check && b.deep.bound != Bound::None) return &b.deep;
  if (b.recent.check == check && b.recent.bound != Bound::None) return &b.recent;
  return nullptr;
}

void TranspositionTable::Store(std::uint64_t key, Move move, int score, int eval, int depth,
                               Bound bound) {
  Bucket& b = BucketOf(key);
  const std::uint32_t check = static_cast<std::uint32_t>(key >> 32);
  TableEntry e;
  e.check = check;
  e.score = static_cast<std::int16_t>(score);
  e.eval = static_cast<std::int16_t>(eval);
  e.move = static_cast<std::uint16_t>(move);
  e.depth = static_cast<std::int8_t>(std::clamp(depth, -1, 127));
  e.bound = bound;
  e.generation = generation_;
  const bool sameKey = b.deep.check == check;
  // The deep slot takes the result when it holds the same position, is empty, is from an earlier
  // generation, or is no deeper. For example, a current deep entry of depth 9 gives way to depth
  // 10 but not to depth 6, which goes to recent.
  if (sameKey || b.deep.bound == Bound::None || b.deep.generation != generation_ ||
      depth >= b.deep.depth) {
    // Keep the move of an earlier result for the same position when the new one has none.
    if (sameKey && move == 0) e.move = b.deep.move;
    // A displaced deep entry for another position moves to the recent slot instead of being lost.
    if (!sameKey && b.deep.bound != Bound::None) b.recent = b.deep;
    b.deep = e;
  } else {
    if (b.recent.check == check && move == 0) e.move = b.recent.move;
    b.recent = e;
  }
}

}  // namespace vixdida
