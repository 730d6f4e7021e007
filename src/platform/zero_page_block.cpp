/*
 * Owns one private anonymous mapping, unmapped by the destructor or when move assignment replaces
 * it. size_ is the size asked for; mapped_size_, in whole pages, is what munmap and madvise need.
 * A null data_ marks a moved-from block.
 */
#include "platform/zero_page_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <utility>

namespace kwal::platform {

namespace {

std::size_t WholePages(std::size_t size) {
  const long page = sysconf(_SC_PAGESIZE);
  const std::size_t page_size = page > 0 ? static_cast<std::size_t>(page) : 4096;
  // Rounds up: with 4096-byte pages, 1 gives 4096 and 4097 gives 8192.
  return (size + page_size - 1) / page_size * page_size;
}

}  // namespace

// A size of 0 still maps one page, because mmap refuses a zero length.
ZeroPageBlock::ZeroPageBlock(std::size_t size) : size_(size), mapped_size_(WholePages(size > 0 ? size : 1)) {
  void* mapped = mmap(nullptr, mapped_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  data_ = mapped;
}

ZeroPageBlock::~ZeroPageBlock() {
  if (data_ != nullptr) munmap(data_, mapped_size_);
}

ZeroPageBlock::ZeroPageBlock(ZeroPageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_size_(std::exchange(other.mapped_size_, 0)) {}

ZeroPageBlock& ZeroPageBlock::operator=(ZeroPageBlock&& other) noexcept {
  // Without this test, self-assignment would unmap the block's own pages.
  if (this != &other) {
    if (data_ != nullptr) munmap(data_, mapped_size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_size_ = std::exchange(other.mapped_size_, 0);
  }
  return *this;
}

void ZeroPageBlock::Zero() {
  if (data_ == nullptr) return;
  // A private anonymous mapping whose pages are dropped reads as zero again.
  if (madvise(data_, mapped_size_, MADV_DONTNEED) != 0) std::memset(data_, 0, size_);
}

}  // namespace kwal::platform
