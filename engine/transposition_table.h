// The strong search's transposition table: buckets of two entries, the first
// kept for the deepest result, the second always replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace vixdida {

inline constexpr std::size_t DefaultHashMb = 64;
inline constexpr std::size_t MaxHashMb = 4096;

enum class Bound : std::uint8_t { None = 0, Upper = 1, Lower = 2, Exact = 3 };

// 16 bytes; the bucket index comes from the key's low bits, so the high half
// is enough to tell positions apart.
struct TableEntry {
  std::uint32_t check = 0;  // the key's high half
  std::int16_t score = 0;   // stored with ScoreToTable
  std::int16_t eval = 0;
  std::uint16_t move = 0;
  std::int8_t depth = 0;
  Bound bound = Bound::None;
  std::uint8_t generation = 0;
};

class TranspositionTable {
 public:
  // `mb` is clamped to 1..MaxHashMb; the table uses the largest power of two
  // of buckets that fits. Resize keeps the entries when the size stays.
  explicit TranspositionTable(std::size_t mb = DefaultHashMb) { Resize(mb); }

  void Resize(std::size_t mb);
  void Clear();
  // Marks the entries of earlier thinks as replaceable.
  void NewSearch() { ++generation_; }
  std::size_t SizeBytes() const { return buckets_.size() * sizeof(Bucket); }

  // The entry for `key`, or nullptr.
  const TableEntry* Probe(std::uint64_t key) const;
  void Store(std::uint64_t key, Move move, int score, int eval, int depth, Bound bound);

 private:
  struct Bucket {
    TableEntry deep;
    TableEntry recent;
  };
  Bucket& BucketOf(std::uint64_t key) { return buckets_[key & mask_]; }
  const Bucket& BucketOf(std::uint64_t key) const { return buckets_[key & mask_]; }

  static_assert(sizeof(TableEntry) == 16);

  std::vector<Bucket> buckets_;
  std::uint64_t mask_ = 0;
  std::uint8_t generation_ = 0;
};

}  // namespace vixdida
