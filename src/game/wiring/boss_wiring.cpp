/*
 * Registers the boss creators under their spawn kinds and gives the second boss a set of callbacks
 * into the drill mode. The callbacks capture nothing and look up the mode, round and work record
 * when called, so they can be installed once, before any drill runs.
 */
#include "game/wiring/boss_wiring.h"

#include "app/scenes/game_globals.h"
#include "boss/boss1/boss1_task.h"
#include "boss/boss2/boss2_drill_link.h"
#include "boss/boss2/boss2_task.h"
#include "boss/boss3/boss3_task.h"
#include "boss/boss3/single_tentacle_task.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_task.h"
#include "enemy/kill_all_follow_up.h"
#include "engine/random.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/drill/drill_tables.h"
#include "modes/mode_carry_record.h"
#include "stage/event/spawn_table.h"

namespace kwal {
namespace {

// The second boss's minions in its drill stage run on the drill's rules.
Boss2DrillLink DrillLinkForBoss2() {
  Boss2DrillLink link;
  // The link counts as running just while the current mode is a drill task; the same lookup guards
  // the two callbacks that write to that task.
  link.running = [] { return CurrentModeAs<DrillModeTask>() != nullptr; };
  link.wave_total = [] { return DrillWaveTotal(DrillRound()); };
  link.throw_speed = [] { return DrillThrowSpeed(DrillRound()); };
  // The round and frame rate are read at each call, so a change in either reaches the next delay.
  link.wave_delay = [](int left) { return static_cast<int>(DrillWaveDelay(DrillRound(), left, FrameRate)); };
  link.special_pick = [](int left) {
    // A reference, so the pointer to wave_specials passed below leads into the drill's own record
    // and not a copy. Each call also draws from the game's random generator, so an added or
    // dropped call shifts later draws.
    DrillWork& work = GetDrillWork();
    return DrillWaveSpecialPick(DrillRound(), left, work.wave_ratio, static_cast<std::uint32_t>(NextRandom()),
                                &work.wave_specials);
  };
  // Outside a drill there is no task to mark, and the notice is dropped.
  link.summon_notice = [](bool on) {
    if (DrillModeTask* mode = CurrentModeAs<DrillModeTask>()) mode->summon_notice = on ? 1 : 0;
  };
  link.count_target = [] {
    if (DrillModeTask* mode = CurrentModeAs<DrillModeTask>()) ++mode->counters.total;
  };
  return link;
}

}  // namespace

void InstallBossServices() {
  SetBoss2DrillLink(DrillLinkForBoss2());
  SetSpawner(kSpawnKindBoss1, &CreateBoss1Task);
  SetSpawner(kSpawnKindBoss2, &CreateBoss2Task);
  SetSpawner(kSpawnKindBoss3, &CreateBoss3Task);
  SetSpawner(kSpawnKindSingleTentacle, &CreateSingleTentacleTask);
  SetSpawner(kSpawnKindBoss5, &CreateBoss5Task);
  SetSpawner(kSpawnKindBoss5Minion, &Boss5KomonoCreate);
  SetSpawner(kSpawnKindBoss5Effect, &CreateBoss5KomonoTask2);
  // Ending every enemy ends the fifth boss's minions too.
  SetKillAllFollowUp(&Boss5KomonoKillAll);
}

}  // namespace kwal
