/*
 * Stores names in hashed rings of heap nodes. KzNameCacheFind picks the ring with KzNameHash and
 * returns a node even for a new name, which the caller then fills with a value or removes.
 */
#include "render3d/texture_name_cache.h"

namespace kwal {
namespace {

// The sentinel closes the ring, so first and last nodes need no special case.
void Unlink(KzNameCacheNode* node) {
  node->previous->next = node->next;
  node->next->previous = node->previous;
}

}  // namespace

// A sentinel pointing to itself is an empty ring.
KzNameCache::KzNameCache() {
  for (KzNameCacheNode& sentinel : sentinels_) {
    sentinel.previous = &sentinel;
    sentinel.next = &sentinel;
  }
}

KzNameCache::~KzNameCache() { KzNameCacheClear(this); }

size_t KzNameCache::size() const {
  size_t count = 0;
  for (const KzNameCacheNode& sentinel : sentinels_) {
    for (const KzNameCacheNode* node = sentinel.next; node != &sentinel; node = node->next) ++count;
  }
  return count;
}

int KzNameHash(std::string_view name) {
  uint32_t h = 0;
  size_t at = 0;
  // Signed bytes: CP932 lead bytes count negative, as the game's compiler had them.
  const auto next = [&](uint32_t* byte) {
    if (at >= name.size() || name[at] == '\0') return false;
    *byte = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(name[at++])));
    return true;
  };
  // For "abc": 0 + 97 = 97, 97 ^ 98 = 3, 3 * 99 = 297, and 297 & 255 gives bucket 41.
  for (uint32_t c = 0;;) {
    if (!next(&c)) break;
    h += c;
    if (!next(&c)) break;
    h ^= c;
    if (!next(&c)) break;
    h *= c;
  }
  return static_cast<int>(h & 255);
}

KzNameCacheNode* KzNameCacheFind(std::string_view name, KzNameCache* table) {
  KzNameCacheNode* sentinel = table->sentinel(KzNameHash(name));
  for (KzNameCacheNode* node = sentinel->next; node != sentinel;) {
    // Saved first because the node may be freed below.
    KzNameCacheNode* following = node->next;
    if (node->key == name) return node;
    if (node->value == 0) KzNameCacheRemove(node);
    node = following;
  }
  // Until its value is set, this node can be deleted by a search for another name in the bucket.
  auto* node = new KzNameCacheNode;
  node->key.assign(name);
  node->previous = sentinel;
  node->next = sentinel->next;
  sentinel->next->previous = node;
  sentinel->next = node;
  return node;
}

void KzNameCacheRemove(KzNameCacheNode* node) {
  if (node == nullptr) return;
  Unlink(node);
  delete node;
}

void KzNameCacheClear(KzNameCache* table) {
  for (int bucket = 0; bucket < kNameCacheBuckets; ++bucket) {
    KzNameCacheNode* sentinel = table->sentinel(bucket);
    while (sentinel->next != sentinel) KzNameCacheRemove(sentinel->next);
  }
}

}  // namespace kwal
