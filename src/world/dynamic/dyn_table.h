#pragma once
// The animated-model table: 368 rows by animated-model id. A row names the
// models its parts are drawn with, the key-data pack that holds its keys in
// "DYN.AFS", its part count P, key count K, end time and flags. The key data
// of an id is K blocks of P key records (key-major: key k, part p at
// k * P + p), 20 bytes each without scale and 32 with:
//   +0 f32 x, y, z   +12 s16 rotation X, Y, Z   +18 unused   (+20 f32 scale x, y, z)
// The model list holds P ids when each part keeps one model, else K * P ids
// (part p at key k drawn with entry k * P + p).

#include <cstddef>
#include <cstdint>
#include <span>

namespace kwal {

inline constexpr std::int32_t kDynRowCount = 368;
// Flags: bit 0 the key records carry no scale; bit 1 one model per part.
inline constexpr std::uint32_t kDynNoScale = 1;
inline constexpr std::uint32_t kDynModelPerPart = 2;
inline constexpr std::size_t kDynKeyBytes = 20;
inline constexpr std::size_t kDynScaledKeyBytes = 32;

struct DynRow {
  std::span<const std::int32_t> models;
  std::int32_t pack = 0;
  std::int32_t parts = 0;
  std::int32_t keys = 0;
  std::int32_t end_time = 0;
  std::uint32_t flags = 0;
};

// The row of an id; null outside 0 to 367.
const DynRow* GetDynRow(std::int32_t id);

// Bytes of one key record and of a row's whole key data.
std::size_t DynKeyRecordBytes(const DynRow& row);
std::size_t DynKeyDataBytes(const DynRow& row);

// `IsDynLoaded`: the id's item of the pack loader is loaded. An item shorter
// than its row's key data, or an id outside the table, does not count.
bool IsDynLoaded(std::int32_t id);
// The id's key data when loaded and whole, else empty.
std::span<const std::uint8_t> GetDynKeyData(std::int32_t id);

// `GetDynEndTime`, `GetDynPartCount`, `GetDynKeyCount`: 0 outside the table.
std::int32_t GetDynEndTime(std::int32_t id);
std::int32_t GetDynPartCount(std::int32_t id);
std::int32_t GetDynKeyCount(std::int32_t id);

}  // namespace kwal
