#pragma once
// A block allocator for records that live and die together (a loaded
// actor's records): chunks from the model code's hooks, handed out in
// 16-byte aligned pieces and all freed at once.

#include <cstddef>

namespace kwal {

struct KzArenaChunk;

struct KzArena {
  KzArenaChunk* head = nullptr;
};

// Zeroed memory; null when the hooks have none.
[[nodiscard]] void* KzArenaAlloc(KzArena* arena, size_t size);
// Every chunk back to the free hook.
void KzArenaFreeAll(KzArena* arena);

}  // namespace kwal
