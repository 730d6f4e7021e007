/*
 * Hands out zeroed pieces from a chain of chunks, newest at the head. Pieces are not freed singly;
 * KzArenaFreeAll releases every chunk and leaves the arena ready for use.
 */
#include "render3d/model_arena.h"

#include <cstdint>
#include <cstring>

#include "render3d/model_alloc.h"

namespace kwal {

struct KzArenaChunk {
  KzArenaChunk* next;
  size_t size;
  size_t used;
};

namespace {

constexpr size_t kChunkBytes = 64 * 1024;
// Rounded to 16 so that the first piece keeps the block's alignment.
constexpr size_t kHeader = (sizeof(KzArenaChunk) + 15) & ~size_t{15};

size_t Aligned(size_t size) { return (size + 15) & ~size_t{15}; }

}  // namespace

void* KzArenaAlloc(KzArena* arena, size_t size) {
  const size_t wanted = Aligned(size == 0 ? 1 : size);
  KzArenaChunk* chunk = arena->head;
  // Only the head is tried, so space left in older chunks stays unused. A request above 64 KiB
  // gets a chunk of just its rounded size.
  if (chunk == nullptr || chunk->size - chunk->used < wanted) {
    const size_t bytes = wanted > kChunkBytes ? wanted : kChunkBytes;
    auto* block = static_cast<uint8_t*>(KzModelAlloc(kHeader + bytes));
    if (block == nullptr) return nullptr;
    chunk = reinterpret_cast<KzArenaChunk*>(block);
    *chunk = KzArenaChunk{arena->head, bytes, 0};
    arena->head = chunk;
  }
  uint8_t* piece = reinterpret_cast<uint8_t*>(chunk) + kHeader + chunk->used;
  chunk->used += wanted;
  std::memset(piece, 0, wanted);
  return piece;
}

void KzArenaFreeAll(KzArena* arena) {
  for (KzArenaChunk* chunk = arena->head; chunk != nullptr;) {
    KzArenaChunk* next = chunk->next;
    KzModelFree(chunk);
    chunk = next;
  }
  arena->head = nullptr;
}

}  // namespace kwal
