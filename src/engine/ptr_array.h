#pragma once
// A growable array of pointers, grown 128 entries at a time from the process heap.

#include <cstdint>

namespace kwal {

inline constexpr std::int32_t kPtrArrayGrowth = 128;

struct PtrArray {
  void** buffer = nullptr;  // MemAlloc'd; the owner frees it with MemFree
  std::int32_t count = 0;
  std::int32_t capacity = 0;
};

// Appends `value`; when the count reaches the capacity after the append, the buffer
// is replaced by one of capacity + 128 entries. Returns false (value not stored)
// only when there was no room and no memory to make some.
bool PtrArrayPush(void* value, PtrArray* array);

}  // namespace kwal
