#pragma once
// The process-heap allocator of everything that does not live in the task heap
// (models, textures, sound buffers, archives, work buffers). Blocks are 16-byte
// aligned; the raw address sits just below the returned one.

#include <cstddef>

namespace kwal {

// size + 16 bytes from the process heap, rounded up to the next multiple of 16
// strictly above the raw address. Null (reported with a KZ_ERROR line) when the
// process heap has no memory.
[[nodiscard]] void* KzAlignedAlloc(std::size_t size);

// Frees a block of KzAlignedAlloc; null does nothing. Returns 1.
int KzAlignedFree(void* block);

// The program's general allocation pair: the same as KzAlignedAlloc / KzAlignedFree.
[[nodiscard]] void* MemAlloc(std::size_t size);
int MemFree(void* block);

}  // namespace kwal
