#pragma once
// Which parts of the in-game display each side may show this frame: the
// play style gives the playing sides the standard set, the play flags and a
// few stages switch the whole display off, and the lesson scene, the drill
// stages and some special stages trim or replace the sets.

#include <cstdint>

namespace kwal {

// Part bits.
inline constexpr std::uint32_t kHudPartItems = 0x2;  // item slots, item use, item pop-ups
inline constexpr std::uint32_t kHudPartCombo = 0x4;  // combo counter and its pop-ups, misses
inline constexpr std::uint32_t kHudPartRank = 0x8;
inline constexpr std::uint32_t kHudPartScore = 0x20;
inline constexpr std::uint32_t kHudPartScoreBar = 0x40;
inline constexpr std::uint32_t kHudPartSpeed = 0x80;
inline constexpr std::uint32_t kHudPartSurvivalMultiplier = 0x200;
inline constexpr std::uint32_t kHudPartDrillProgress = 0x400;
inline constexpr std::uint32_t kHudPartDrillFinal = 0x800;
// A playing side's set.
inline constexpr std::uint32_t kHudPartsOfAPlayer = 0xEE;

// What the rule reads.
struct HudMaskInputs {
  int play_style = -1;  // -1 nobody, 0 side 0 alone, 1 side 1 alone, 2 both
  std::uint32_t play_flags = 0;
  int stage = 0;
  int scene = 0;
  bool clone = false;  // a clone opponent plays side 1
};

struct HudMasks {
  std::uint32_t side[2] = {0, 0};
  bool display_on = false;
};

// One frame of the rule over last frame's masks (kept while nobody plays).
void UpdateHudMasks(HudMasks& masks, const HudMaskInputs& in);

}  // namespace kwal
