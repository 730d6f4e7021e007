#pragma once
// A block of memory taken straight from the system's zero pages. Nothing of
// it is cleared or resident until it is written, and Zero() hands every page
// back, so that the whole block reads as zero again without a pass over it:
// a large record that is mostly zero costs only the pages that hold values.

#include <cstddef>

namespace kwal::platform {

class ZeroPageBlock {
 public:
  // Throws std::bad_alloc when the system gives no memory.
  explicit ZeroPageBlock(std::size_t size);
  ~ZeroPageBlock();
  ZeroPageBlock(const ZeroPageBlock&) = delete;
  ZeroPageBlock& operator=(const ZeroPageBlock&) = delete;
  // The pages move with the block; the block moved from is empty.
  ZeroPageBlock(ZeroPageBlock&& other) noexcept;
  ZeroPageBlock& operator=(ZeroPageBlock&& other) noexcept;

  void* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Every byte zero again; the pages are no longer resident.
  void Zero();

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_size_ = 0;
};

}  // namespace kwal::platform
