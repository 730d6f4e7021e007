/*
 * Gets 16-byte alignment out of malloc by asking for 16 spare bytes and hiding the raw pointer
 * just below the block, where the free function picks it up again.
 */
#include "engine/aligned_alloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"

namespace kwal {
namespace {

constexpr std::size_t kAlignment = 16;
// malloc's own alignment leaves at least this much room below the aligned address.
static_assert(alignof(std::max_align_t) >= sizeof(void*));

}  // namespace

void* KzAlignedAlloc(std::size_t size) {
  void* raw = size <= SIZE_MAX - kAlignment ? std::malloc(size + kAlignment) : nullptr;
  if (raw == nullptr) {
    platform::LogError("KZ_ERROR: KzAlignedAlloc: out of memory (%zu bytes asked)", size);
    return nullptr;
  }
  const auto misalignment = reinterpret_cast<std::uintptr_t>(raw) % kAlignment;
  // Moves up by 1 to 16 bytes, never 0: a raw address ending in 8 moves by 8, an aligned one by
  // 16, which leaves room for the stored pointer.
  std::byte* aligned = static_cast<std::byte*>(raw) + (kAlignment - misalignment);
  std::memcpy(aligned - sizeof raw, &raw, sizeof raw);
  return aligned;
}

int KzAlignedFree(void* block) {
  if (block == nullptr) return 1;
  void* raw;
  std::memcpy(&raw, static_cast<std::byte*>(block) - sizeof raw, sizeof raw);
  std::free(raw);
  return 1;
}

void* MemAlloc(std::size_t size) { return KzAlignedAlloc(size); }
int MemFree(void* block) { return KzAlignedFree(block); }

}  // namespace kwal
