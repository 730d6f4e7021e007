#pragma once
// The FCV effect table: 89 keyframed effects (ids 0 to 88), each a list of
// parts. A part is a model (often a flat card) whose position, rotation and
// scale follow the key tracks of one FCV data block, and whose colour,
// transparency and texture scroll may follow a second block; parts can
// flip through a run of models, face the camera, or follow another part's
// transparency and model copy. The data blocks come from "FCV.AFS" by
// index (app/loading/pack_tables.h): every block a row names lies in the
// row's bank. The data generator writes the blocks from this same table.

#include <cstdint>
#include <span>

namespace kwal {

// Part flags. 0x08, 0x80, 0x100 and 0x200 are set by the player; the others
// come from the row.
inline constexpr std::uint32_t kFcvFacesCamera = 0x01;
inline constexpr std::uint32_t kFcvFacesCameraUpright = 0x02;  // about the vertical axis only
inline constexpr std::uint32_t kFcvFlipBook = 0x04;
inline constexpr std::uint32_t kFcvOwnExtraTracks = 0x08;
inline constexpr std::uint32_t kFcvTransparent = 0x10;  // drawn with transparency below alpha 1
inline constexpr std::uint32_t kFcvColoured = 0x20;     // material colour from the colour tracks
inline constexpr std::uint32_t kFcvScrolled = 0x40;     // a duplicate of its own with a texture scroll
inline constexpr std::uint32_t kFcvFollower = 0x80;
inline constexpr std::uint32_t kFcvColourEveryMesh = 0x100;
inline constexpr std::uint32_t kFcvAddBlend = 0x200;

// Blend words of the transparent draws: alpha over the picture, or added.
inline constexpr std::uint32_t kFcvBlendAlpha = 6400;
inline constexpr std::uint32_t kFcvBlendAdd = 2304;

struct FcvPartRow {
  std::int16_t track;  // FCV data index of the part's position, rotation and scale tracks
  // 0: none; > 0: FCV data index of the colour, transparency and scroll
  // tracks; n < 0: the part follows part -n - 1 of the same effect.
  std::int16_t extra;
  std::int16_t first_time;  // the part exists from this effect time...
  std::int16_t last_time;   // ...to this one
  std::uint16_t first_model;
  std::uint16_t last_model;  // the flip-book's last model
  std::uint16_t flip_offset;
  float flip_speed;             // model ids per time unit
  std::uint16_t visible_count;  // evaluated and drawn only while above 0
  std::uint32_t flags;
};

struct FcvEffectRow {
  std::int32_t bank;
  std::span<const FcvPartRow> parts;
  std::uint16_t part_count;
  std::uint32_t start_time;
  std::uint32_t end_time;
};

inline constexpr int kFcvEffectCount = 89;

// The row of an effect id; null outside 0 to 88.
const FcvEffectRow* GetFcvEffectRow(std::int32_t effect);

// What is wrong with part `index` of a row (null when nothing is): a data
// index outside the archive's items or outside the row's bank, or a
// follower whose leader is not an earlier leading part.
const char* CheckFcvPartRow(const FcvEffectRow& row, std::int32_t index);

// The bank that holds an FCV data index; 0 for an index the archive does
// not have.
std::int32_t FcvDataBank(std::int32_t index);

}  // namespace kwal
