#pragma once
// Every record of the model code (models, meshes, groups, node trees, actors,
// instances and their texts) comes from the engine's allocate and free hooks
// of the render core (KzGetAllocHook, KzGetFreeHook), installed on first use
// where still empty. Failures answer null; the callers record error 2.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace kwal {

[[nodiscard]] void* KzModelAlloc(size_t size);
// Null does nothing.
void KzModelFree(void* block);

// A copy of a zero-terminated text in a block of its own; null for null or
// when memory is short.
[[nodiscard]] char* KzModelCopyText(const char* text);

template <class T, class... Args>
[[nodiscard]] T* KzModelNew(Args&&... args) {
  void* block = KzModelAlloc(sizeof(T));
  return block != nullptr ? new (block) T(std::forward<Args>(args)...) : nullptr;
}

template <class T>
void KzModelDelete(T* record) {
  if (record == nullptr) return;
  record->~T();
  KzModelFree(record);
}

// Arrays keep their element count in a word before the first element, so
// that they can be destroyed without being told their size.
inline constexpr size_t kModelArrayHeader = 16;

template <class T>
[[nodiscard]] T* KzModelNewArray(int32_t count) {
  static_assert(alignof(T) <= kModelArrayHeader);
  if (count <= 0) return nullptr;
  auto* block =
      static_cast<uint8_t*>(KzModelAlloc(kModelArrayHeader + sizeof(T) * static_cast<size_t>(count)));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<int32_t*>(block) = count;
  T* first = reinterpret_cast<T*>(block + kModelArrayHeader);
  for (int32_t i = 0; i < count; ++i) new (first + i) T();
  return first;
}

template <class T>
int32_t KzModelArrayCount(const T* first) {
  if (first == nullptr) return 0;
  return *reinterpret_cast<const int32_t*>(reinterpret_cast<const uint8_t*>(first) - kModelArrayHeader);
}

template <class T>
void KzModelDeleteArray(T* first) {
  if (first == nullptr) return;
  const int32_t count = KzModelArrayCount(first);
  for (int32_t i = 0; i < count; ++i) first[i].~T();
  KzModelFree(reinterpret_cast<uint8_t*>(first) - kModelArrayHeader);
}

}  // namespace kwal
