#pragma once
// Little-endian loads and stores for the engine's file images.

#include <cstdint>
#include <cstring>

namespace kwal {

inline uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t ReadLe32Signed(const uint8_t* p) { return static_cast<int32_t>(ReadLe32(p)); }
inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline float ReadLeFloat(const uint8_t* p) {
  const uint32_t bits = ReadLe32(p);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

inline void WriteLe32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}
inline void WriteLe16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}
inline void WriteLeFloat(uint8_t* p, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  WriteLe32(p, bits);
}

// Bytes a zero-terminated text of `length` characters takes in an image:
// the length rounded down to a multiple of 4, plus 4.
inline uint32_t PaddedTextSize(uint32_t length) { return (length & ~3u) + 4; }

}  // namespace kwal
