#pragma once
// Little-endian fields written into (and read from) the byte records the game
// builds for itself, such as enemy placement records made at run time. A
// field that would not fit inside the record is left out (written as
// nothing, read as 0).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace kwal {

inline void PutRecordHalf(std::span<std::uint8_t> record, std::size_t at, std::uint16_t value) {
  if (at > record.size() || record.size() - at < 2) return;
  record[at] = static_cast<std::uint8_t>(value & 0xFF);
  record[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutRecordFloat(std::span<std::uint8_t> record, std::size_t at, float value) {
  if (at > record.size() || record.size() - at < sizeof value) return;
  std::memcpy(record.data() + at, &value, sizeof value);
}

inline std::uint16_t RecordHalf(std::span<const std::uint8_t> record, std::size_t at) {
  if (at > record.size() || record.size() - at < 2) return 0;
  return static_cast<std::uint16_t>(record[at] | record[at + 1] << 8);
}

}  // namespace kwal
