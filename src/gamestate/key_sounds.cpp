#include "gamestate/key_sounds.h"

#include <array>

#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

// Entry side + 2 x variant of each group.
// clang-format off
constexpr std::array<std::array<std::int32_t, 6>, 4> kKeySoundGroups = {{
    {0xEA9, 0x10EA9, 0x340EA9, 0x350EA9, 0xEA9, 0x10EA9},
    {0x1FFF, 0x1FFF, 0x2FFF, 0x2FFF, 0x3FFF, 0x3FFF},
    {0x4FFF, 0x4FFF, 0x5FFF, 0x5FFF, 0x6FFF, 0x6FFF},
    {0x7FFF, 0x7FFF, 0x8FFF, 0x8FFF, 0x9FFF, 0x9FFF},
}};
// clang-format on

// Stage 24 has a correct-key sound of its own.
constexpr int kOwnKeySoundStage = 24;
constexpr std::int32_t kOwnKeySound = 0x22FFF;

// The group a backpack item selects; 0 for items that keep the usual sounds.
int GroupOfItem(int item) {
  switch (item) {
    case 5:
      return 3;
    case 7:
      return 2;
    case 15:
      return 1;
    default:
      return 0;
  }
}

int SideItem(int side) {
  if (side == 0) return GetPlayerData(GetPlayerSlot()).backpack_item.get();
  if (side == 1 && IsCloneEnabled() && IsCloneActive()) {
    if (const CloneRecord* clone = GetCurrentCloneRecord(GetSelectedCloneIndex()))
      return CloneHeldItem(*clone);
  }
  return 0;
}

}  // namespace

std::int32_t GetKeySoundId(int side, int variant) {
  if (side != 0 && side != 1) side = 0;
  if (variant < 0 || variant > 2) variant = 0;
  if (GetStageNumber() == kOwnKeySoundStage && variant == kKeySoundCorrect) return kOwnKeySound;
  const int group = GroupOfItem(SideItem(side));
  return kKeySoundGroups[static_cast<std::size_t>(group)][static_cast<std::size_t>(side + 2 * variant)];
}

}  // namespace kwal
