#pragma once
// The engine's name cache: 256 buckets, each a ring of nodes around a
// sentinel, mapping a name (case-sensitive, compared byte for byte) to one
// stored value. Textures, models and node trees each keep one table.
//
// A node whose value is still 0 is a placeholder: a search that passes one
// that does not match removes it, so a load that failed without cleaning up
// leaves nothing behind for long.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kwal {

struct KzNameCacheNode {
  uint64_t value = 0;  // a reference to what the name stands for; 0 for none yet
  std::string key;
  KzNameCacheNode* previous = nullptr;
  KzNameCacheNode* next = nullptr;
};

inline constexpr int kNameCacheBuckets = 256;

class KzNameCache {
 public:
  KzNameCache();
  ~KzNameCache();
  KzNameCache(const KzNameCache&) = delete;
  KzNameCache& operator=(const KzNameCache&) = delete;

  KzNameCacheNode* sentinel(int bucket) { return &sentinels_[bucket]; }
  // Nodes in all buckets (sentinels not counted).
  size_t size() const;

 private:
  std::array<KzNameCacheNode, kNameCacheBuckets> sentinels_;
};

// The bucket of a name: h = 0; the bytes, as signed 8-bit values, taken three
// at a time: h += c0, h ^= c1, h *= c2 (32-bit), stopping at the end of the
// name or at a zero byte wherever it falls; the bucket is h & 255.
int KzNameHash(std::string_view name);

// `KzNameCacheFind`: the node of the name, created first in its bucket with
// value 0 when there is none. Placeholders of other names met on the way are
// removed.
KzNameCacheNode* KzNameCacheFind(std::string_view name, KzNameCache* table);

// Unlinks and frees a node.
void KzNameCacheRemove(KzNameCacheNode* node);

// Frees every node (at program exit).
void KzNameCacheClear(KzNameCache* table);

}  // namespace kwal
