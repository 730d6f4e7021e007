#include "profile/mode_select/mode_ring_screens.h"

#include "frontend/mode_select/gm_drill_class.h"
#include "frontend/mode_select/gm_mi_class.h"
#include "frontend/mode_select/gm_vs_boss_class.h"

namespace kwal {
namespace {

constexpr int kBossBattleEntry = 0;
constexpr int kMissionEntry = 1;
constexpr int kDrillEntry = 2;

}  // namespace

bool HasModeRingScreen(int entry) {
  return entry == kBossBattleEntry || entry == kMissionEntry || entry == kDrillEntry;
}

GameModeTask* SpawnModeRingScreen(int entry) {
  switch (entry) {
    case kBossBattleEntry:
      return SpawnTask<GmVsBossClass>();
    case kMissionEntry:
      return SpawnTask<GmMiClass>();
    case kDrillEntry:
      return SpawnTask<GmDrillClass>();
    default:
      return nullptr;
  }
}

}  // namespace kwal
