/*
 * Keeps texture records alive by reference count and ties each record's end to the name cache and
 * to a circular list of records. The last release undoes things in a fixed order: device textures,
 * cache node, ring links, owned name, then the record itself. The list and the cache are
 * function-local statics, made at first use.
 */
#include "render3d/texture.h"

#include "render3d/texture_device.h"

namespace kwal {

int32_t KzTextureDetail = 2;
int32_t KzTextureImageSize = 0;

namespace {

// The ring's head; its links point at itself while the ring is empty.
KzTexture& RingHead() {
  static KzTexture head;
  if (head.ring_next == nullptr) {
    head.ring_next = &head;
    head.ring_previous = &head;
  }
  return head;
}

// Removes the record's cache node, but only when the node is the record's:
// a static record released a second time must not take a newer record's
// node with it.
void RemoveCacheNode(KzTexture* record) {
  // The key is built from the name while the record still has it, so this must run before the
  // release clears the name and its flag.
  const std::string key =
      (record->state_flags & kTextureOwnsName) != 0 ? record->name : TextureNumberKey(record->name_number);
  KzNameCacheNode* node = KzNameCacheFind(key, &TextureNameCache());
  if (node->value == 0 || node->value == reinterpret_cast<uint64_t>(record)) KzNameCacheRemove(node);
}

}  // namespace

KzNameCache& TextureNameCache() {
  static KzNameCache cache;
  return cache;
}

void LinkTextureRecord(KzTexture* record) {
  KzTexture& head = RingHead();
  record->ring_next = &head;
  record->ring_previous = head.ring_previous;
  head.ring_previous->ring_next = record;
  head.ring_previous = record;
}

void UnlinkTextureRecord(KzTexture* record) {
  // Null links mean the record is off the ring, which makes a second unlink harmless.
  if (record->ring_next == nullptr) return;
  record->ring_previous->ring_next = record->ring_next;
  record->ring_next->ring_previous = record->ring_previous;
  record->ring_next = nullptr;
  record->ring_previous = nullptr;
}

// Returns a copy of the list, so the ring may change while a caller walks the result.
std::vector<KzTexture*> TextureRecords() {
  std::vector<KzTexture*> records;
  KzTexture& head = RingHead();
  for (KzTexture* record = head.ring_next; record != &head; record = record->ring_next)
    records.push_back(record);
  return records;
}

std::string TextureNumberKey(uint32_t number) {
  std::string key(5, '\0');
  // Seven bits per byte, lowest first, plus 1 so that no byte is zero: 300 is 2 * 128 + 44 and
  // gives 45, 3, 1, 1, 1.
  for (int i = 0; i < 5; ++i) key[i] = static_cast<char>(((number >> (7 * i)) & 127) + 1);
  return key;
}

bool KzTextureRelease(KzTexture* record) {
  if (record == nullptr) return false;
  // A count of 0 skips the decrement and goes straight to the teardown, so the count never drops
  // below zero here.
  if (record->reference_count > 0) {
    --record->reference_count;
    if (record->reference_count > 0) return true;
  }
  const bool is_static = (record->state_flags & kTextureStatic) != 0;
  if (!is_static) KzTextureReleaseDevice(record);
  if ((record->creation_flags & kTextureNotCached) == 0) RemoveCacheNode(record);
  UnlinkTextureRecord(record);
  if ((record->state_flags & kTextureOwnsName) != 0) {
    record->name.clear();
    record->state_flags &= ~kTextureOwnsName;
  }
  if (!is_static) delete record;
  return true;
}

int32_t KzTextureGetWidth(const KzTexture* record) { return record->image.width; }
int32_t KzTextureGetHeight(const KzTexture* record) { return record->image.height; }

platform::GfxBaseTexture* KzTextureGetDeviceTexture(const KzTexture* record) {
  if (record == nullptr) return nullptr;
  if ((record->state_flags & kTextureMipChain) != 0) return record->image.mip_texture;
  if ((record->state_flags & kTextureCube) != 0) return record->image.cube_texture;
  return record->image.texture;
}

}  // namespace kwal
