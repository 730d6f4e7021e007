/*
 * Works out which display parts each side may show: the play style gives the base masks, scene and
 * stage cut parts from them, and stages 20 to 35 replace them outright. Later steps overwrite
 * earlier ones, so their order matters.
 */
#include "stage/display/hud_part_masks.h"

namespace kwal {
namespace {

constexpr std::uint32_t kDisplayOffFlags = 0x5C;
constexpr int kLessonScene = 30;

bool DisplayOffStage(int stage) { return (stage >= 53 && stage <= 62) || stage == 7 || stage == 19; }

// Side 0's set on a drill stage (20 to 35).
std::uint32_t DrillStageMask(int stage) {
  switch (stage) {
    case 20:
    case 21:
    case 23:
    case 24:
    case 33:
    case 35:
      return kHudPartRank | kHudPartSpeed;
    case 22:
      return kHudPartRank | kHudPartSpeed | kHudPartItems;
    case 25:
      return kHudPartRank | kHudPartSpeed | kHudPartCombo;
    case 29:
      return kHudPartDrillFinal;
    case 32:
      return kHudPartRank | kHudPartSpeed | kHudPartDrillProgress;
    default:  // 26, 27, 28, 30, 31, 34
      return 0;
  }
}

}  // namespace

void UpdateHudMasks(HudMasks& masks, const HudMaskInputs& in) {
  masks.display_on = true;
  switch (in.play_style) {
    case 0:
      masks.side[0] = kHudPartsOfAPlayer;
      masks.side[1] = 0;
      break;
    case 1:
      masks.side[0] = 0;
      masks.side[1] = kHudPartsOfAPlayer;
      break;
    case 2:
      masks.side[0] = masks.side[1] = kHudPartsOfAPlayer;
      break;
    // Any other style keeps the masks of the previous call.
    default:
      break;
  }
  // Only the switch goes off: the side masks stay filled, and item use by function keys still
  // reads them.
  if ((in.play_flags & kDisplayOffFlags) != 0 || DisplayOffStage(in.stage)) masks.display_on = false;

  if (in.scene == kLessonScene) masks.side[0] &= ~0x66u;
  if (in.stage == 77) masks.side[0] &= ~0x62u;
  if (in.stage == 70) {
    masks.side[0] &= ~0x66u;
    masks.side[1] &= ~0x66u;
  }
  // Assigning drops the play style's masks and the cuts above.
  if (in.stage >= 20 && in.stage <= 35) {
    masks.side[0] = DrillStageMask(in.stage);
    masks.side[1] = in.stage == 22 && in.clone ? masks.side[0] : 0;
    // Added after the assignments, so stage 26 with a clone goes from 0 to the multiplier alone on
    // both sides.
    if (in.stage <= 32) {
      masks.side[0] |= kHudPartSurvivalMultiplier;
      if (in.clone) masks.side[1] |= kHudPartSurvivalMultiplier;
    }
  }
}

}  // namespace kwal
