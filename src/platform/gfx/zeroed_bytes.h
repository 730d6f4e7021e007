#pragma once
// A block of bytes that starts zeroed, for the memory copies of textures and
// buffers. It comes from calloc: a large block is fresh pages that the system
// hands out already zero, so the pages a resource never writes cost neither
// the time to clear them nor resident memory (a font's atlas is mostly empty
// cells until glyphs are drawn into it).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace kwal::platform {

class ZeroedBytes {
 public:
  ZeroedBytes() = default;
  explicit ZeroedBytes(size_t size) { AssignZeroed(size); }
  ZeroedBytes(const ZeroedBytes& other) { *this = other; }
  ZeroedBytes(ZeroedBytes&&) noexcept = default;
  ZeroedBytes& operator=(ZeroedBytes&&) noexcept = default;

  ZeroedBytes& operator=(const ZeroedBytes& other) {
    if (this == &other) return *this;
    if (size_ != other.size_) {
      // Every byte is written by the copy: no need to clear first.
      Release();
      if (other.size_ > 0) Adopt(static_cast<uint8_t*>(std::malloc(other.size_)), other.size_);
    }
    if (size_ > 0) std::memcpy(bytes_.get(), other.bytes_.get(), size_);
    return *this;
  }

  // `size` zero bytes in place of what was there.
  void AssignZeroed(size_t size) {
    Release();
    if (size > 0) Adopt(static_cast<uint8_t*>(std::calloc(size, 1)), size);
  }
  void Release() {
    bytes_.reset();
    size_ = 0;
  }

  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t& operator[](size_t index) { return bytes_[index]; }
  const uint8_t& operator[](size_t index) const { return bytes_[index]; }

 private:
  struct Free {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
  };

  void Adopt(uint8_t* bytes, size_t size) {
    if (bytes == nullptr) throw std::bad_alloc();
    bytes_.reset(bytes);
    size_ = size;
  }

  std::unique_ptr<uint8_t[], Free> bytes_;
  size_t size_ = 0;
};

}  // namespace kwal::platform
