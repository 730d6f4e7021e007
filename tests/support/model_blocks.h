#pragma once
// Counts the blocks the model code holds: while it lives, the render core's
// allocate and free hooks are counting wrappers of the aligned allocator.
// Header only: it needs the render3d library, which not every suite links.

#include <cstddef>

#include "engine/aligned_alloc.h"
#include "render3d/render_core.h"

namespace kwal::testing {

class ModelBlockCount {
 public:
  ModelBlockCount() : previous_alloc_(KzGetAllocHook()), previous_free_(KzGetFreeHook()) {
    Live() = 0;
    KzSetAllocators(&Alloc, &Free);
  }
  ~ModelBlockCount() { KzSetAllocators(previous_alloc_, previous_free_); }
  ModelBlockCount(const ModelBlockCount&) = delete;
  ModelBlockCount& operator=(const ModelBlockCount&) = delete;

  // Blocks allocated and not freed since the counter was made.
  long live() const { return Live(); }

 private:
  static long& Live() {
    static long count = 0;
    return count;
  }
  static void* Alloc(size_t size) {
    void* block = KzAlignedAlloc(size);
    if (block != nullptr) ++Live();
    return block;
  }
  static int Free(void* block) {
    if (block != nullptr) --Live();
    return KzAlignedFree(block);
  }

  KzAllocFunction previous_alloc_;
  KzFreeFunction previous_free_;
};

}  // namespace kwal::testing
