/*
 * Routes allocation and release through the render core's hooks, installing them before each use.
 */
#include "render3d/model_alloc.h"

#include <cstring>

#include "render3d/render_core.h"

namespace kwal {

void* KzModelAlloc(size_t size) {
  KzInstallAllocators();
  return KzGetAllocHook()(size);
}

void KzModelFree(void* block) {
  if (block == nullptr) return;
  KzInstallAllocators();
  KzGetFreeHook()(block);
}

char* KzModelCopyText(const char* text) {
  if (text == nullptr) return nullptr;
  // The terminator is copied too, so an empty text takes one byte.
  const size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(KzModelAlloc(length + 1));
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  return copy;
}

}  // namespace kwal
