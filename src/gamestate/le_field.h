#pragma once
// Little-endian numbers stored inside byte-exact file records. A field has the
// size of its value and byte alignment, so a record built from them has no
// padding and keeps the file's offsets; reads and writes go through explicit
// little-endian loads and stores.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kwal {

template <typename T>
class LeField {
  static_assert(std::is_arithmetic_v<T>);

 public:
  T get() const {
    std::array<std::uint8_t, sizeof(T)> bytes = bytes_;
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    }
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }

  void set(T value) {
    std::memcpy(bytes_.data(), &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes_[i], bytes_[sizeof(T) - 1 - i]);
    }
  }

  operator T() const { return get(); }
  LeField& operator=(T value) {
    set(value);
    return *this;
  }

 private:
  std::array<std::uint8_t, sizeof(T)> bytes_;
};

using LeU16 = LeField<std::uint16_t>;
using LeI16 = LeField<std::int16_t>;
using LeU32 = LeField<std::uint32_t>;
using LeI32 = LeField<std::int32_t>;
using LeF32 = LeField<float>;
using LeF64 = LeField<double>;

static_assert(sizeof(LeU16) == 2 && alignof(LeU16) == 1);
static_assert(sizeof(LeU32) == 4 && alignof(LeU32) == 1);
static_assert(sizeof(LeF64) == 8 && alignof(LeF64) == 1);
static_assert(std::is_trivially_copyable_v<LeF64> && std::is_standard_layout_v<LeF64>);

}  // namespace kwal
