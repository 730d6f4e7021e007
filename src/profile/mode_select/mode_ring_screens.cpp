/*
 * Maps the entry numbers 0 to 3 of the game modes ring to the tasks of their selection screens.
 */
#include "profile/mode_select/mode_ring_screens.h"

#include "frontend/mode_select/gm_brain_class.h"
#include "frontend/mode_select/gm_drill_class.h"
#include "frontend/mode_select/gm_mi_class.h"
#include "frontend/mode_select/gm_vs_boss_class.h"

namespace kwal {
namespace {

constexpr int kBossBattleEntry = 0;
constexpr int kMissionEntry = 1;
constexpr int kDrillEntry = 2;
constexpr int kWordQuizEntry = 3;

}  // namespace

// Must name the same entries as the switch in SpawnModeRingScreen. An entry listed only here would
// be reported as having a screen and then spawn null.
bool HasModeRingScreen(int entry) {
  return entry == kBossBattleEntry || entry == kMissionEntry || entry == kDrillEntry || entry == kWordQuizEntry;
}

GameModeTask* SpawnModeRingScreen(int entry) {
  switch (entry) {
    case kBossBattleEntry:
      return SpawnTask<GmVsBossClass>();
    case kMissionEntry:
      return SpawnTask<GmMiClass>();
    case kDrillEntry:
      return SpawnTask<GmDrillClass>();
    case kWordQuizEntry:
      return SpawnTask<GmBrainClass>();
    default:
      return nullptr;
  }
}

}  // namespace kwal
