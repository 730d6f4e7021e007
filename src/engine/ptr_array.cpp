#include "engine/ptr_array.h"

#include <cstring>

#include "engine/aligned_alloc.h"

namespace kwal {
namespace {

bool Grow(PtrArray* array) {
  const std::int32_t capacity = array->capacity + kPtrArrayGrowth;
  auto* buffer = static_cast<void**>(MemAlloc(static_cast<std::size_t>(capacity) * sizeof(void*)));
  if (buffer == nullptr) return false;
  if (array->count > 0)
    std::memcpy(buffer, array->buffer, static_cast<std::size_t>(array->count) * sizeof(void*));
  MemFree(array->buffer);
  array->buffer = buffer;
  array->capacity = capacity;
  return true;
}

}  // namespace

bool PtrArrayPush(void* value, PtrArray* array) {
  // An array that starts empty (no buffer yet) gets its first 128 entries here.
  if (array->count >= array->capacity && !Grow(array)) return false;
  array->buffer[array->count++] = value;
  if (array->count == array->capacity) Grow(array);  // a failed growth leaves it full until the next push
  return true;
}

}  // namespace kwal
