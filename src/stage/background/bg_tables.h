#pragma once
// The static tables of the stage background: per stage a part table, the
// area lists that name parts of it, the part-offset rows, the background
// light records and the light programs that pick among them; the title has a
// fixed pair of its own, and character model sets without an area use a
// built-in default pair.

#include <array>
#include <cstdint>
#include <span>

namespace kwal {

inline constexpr int kBGStageCount = 88;
inline constexpr int kBGAreaListLength = 16;
// An area holds at most this many parts; the last entry is room for the -1.
inline constexpr int kBGAreaMaxParts = kBGAreaListLength - 1;

// Visibility modes of a part.
inline constexpr std::uint8_t kBGPartWhenInView = 0;
inline constexpr std::uint8_t kBGPartAlways = 1;

struct BGPart {
  std::int16_t model = 0;
  std::uint8_t offset_row = 0;  // 0: no offset
  std::uint8_t mode = kBGPartWhenInView;
};

using BGAreaList = std::array<std::int16_t, kBGAreaListLength>;

struct BGOffset {
  float x = 0, y = 0, z = 0;
};

// Up to eight light indices ended by -1, in nine entries.
using BGLightProgram = std::array<std::int16_t, 9>;

struct BGLightRecord {
  std::int32_t type = 0;  // 1 point, 2 spot, 3 directional
  float diffuse[3] = {};
  float specular[3] = {};
  float ambient[3] = {};
  float position[3] = {};
  std::int32_t x_angle = 0;
  std::int32_t y_angle = 0;
  std::int32_t unused = 0;
  float range = 0;
  float spot[2] = {};
};

struct BGStageTables {
  std::span<const BGPart> parts;
  std::span<const BGAreaList> areas;
  std::span<const BGOffset> offsets;  // row 0 is never used
  std::span<const BGLightProgram> light_programs;
  std::span<const BGLightRecord> lights;
};

// A hanging lamp of the flashing-light programs.
struct BGLamp {
  float pivot[3] = {};
  std::int32_t swing_z = 0;
  std::int32_t swing_x = 0;
  std::int32_t phase = 0;
  std::int32_t sine_first = 0;  // 0: sine about Z, cosine about X; else the other way
};
inline constexpr int kBGLampsPerProgram = 6;

// The stage's tables: the first stage's corridor, every other stage the
// shared places (bg_places.h); null outside 0 to 87.
const BGStageTables* FindStageBGTables(int stage);
const BGStageTables& TitleBGTables();
const BGStageTables& DefaultBGTables();
// The six lamps of a light program; empty for a program without lamps.
std::span<const BGLamp> BGLampsOfProgram(std::int32_t program);

}  // namespace kwal
