#pragma once
// The enemy kinds' fixture: a stage's task list with the enemy controller
// and the game's enemy services, a host that spawns placement records of
// spawn kind 7 as the event script does, and frames run over the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/motion/motion_parts.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_kind_table.h"
#include "enemy/spawn_host.h"
#include "game/wiring/enemy_wiring.h"
#include "enemy/items/held_throwable.h"
#include "enemy/items/throw_attack_task.h"
#include "enemy/kinds/death_variants.h"
#include "enemy/kinds/enemy_athteca.h"
#include "enemy/items/steel_girder.h"
#include "enemy/enemy_life.h"
#include "enemy/kinds/enemy_factory.h"
#include "enemy/kinds/enemy_kein.h"
#include "enemy/kinds/enemy_acid.h"
#include "enemy/kinds/enemy_fredelic.h"
#include "enemy/kinds/enemy_huw.h"
#include "enemy/kinds/enemy_moliss.h"
#include "enemy/kinds/enemy_pieco.h"
#include "enemy/kinds/enemy_reimond.h"
#include "enemy/kinds/lying_death_kinds.h"
#include "enemy/kinds/fat_zonbi_task.h"
#include "enemy/kinds/zonbi_task.h"
#include "enemy/violence_setting.h"
#include "engine/load_queue.h"
#include "engine/call_trace.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "stage/effects/effect_recorder_fixture.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/side_record.h"

namespace kwal {

// A placement record of spawn kind 7 with its sub-type and a behaviour
// stream of 16-bit words (47: no word; -1: the end).
inline std::vector<std::uint8_t> KindRecord(int sub_type, const std::vector<std::int16_t>& stream = {47, 0, -1},
                                     float z = -60.0f, std::int16_t item_set = 0) {
  std::vector<std::uint8_t> bytes(20 + 24, 0);
  bytes[0] = 7;
  bytes[1] = static_cast<std::uint8_t>(sub_type);
  const float position[3] = {0.0f, 0.0f, z};
  std::memcpy(&bytes[8], position, sizeof position);
  const std::int16_t no_shadow = 4;
  std::memcpy(&bytes[20 + 22], &no_shadow, 2);
  std::memcpy(&bytes[20 + 8], &item_set, 2);
  for (const std::int16_t word : stream) {
    std::uint8_t le[2];
    std::memcpy(le, &word, 2);
    bytes.insert(bytes.end(), le, le + 2);
  }
  return bytes;
}

inline bool HasState(SystemTask2& task, const char* name) {
  for (TaskState* state = task.task_node.first_state; state != nullptr; state = state->next) {
    if (state->name != nullptr && std::string(state->name) == name) return true;
  }
  return false;
}

using testing::SpawnHost;

// Swappable parts with N variants at every slot, each of them tearable:
// three for the zombie bodies; four for the carrier's hands (open, closed
// and two holding poses).
template <int N>
const MotionPartTable* VariantParts(std::int32_t) {
  static const PartVariant variants[N] = {};
  static const std::array<PartSlot, kMotBoneSlotCount - 1> slots = [] {
    std::array<PartSlot, kMotBoneSlotCount - 1> all{};
    for (PartSlot& slot : all) slot = {N, variants, kPartTearable};
    return all;
  }();
  static const MotionPartTable table{kMotBoneSlotCount - 1, slots.data()};
  return &table;
}

class EnemyKindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    InitLoadQueue();
    ClearGameStateStack();
    ClearEnemyCounts();
    GetStagePosition() = StagePosition{};
    GetSideRecord(0) = PlayerSideRecord{};
    SetStageNumber(1);
    SetCallTraceObserver([this](std::string_view name) { calls_.emplace_back(name); });
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateEnemyCtrlMaster(list_);
    InstallEnemyServices();
    host_ = CreateTask<SpawnHost>(list_, list_->prev, nullptr, kSpawnKindEnemy);
  }
  void TearDown() override {
    KillTaskList(list_);
    SetCallTraceObserver({});
    GetStagePosition() = StagePosition{};
    SetStageNumber(0);
    InitLoadQueue();
    MallocInit();
  }
  // Spawned as the event script does: the game's spawner of kind 7 runs
  // under a task of the list. The new enemy, or null.
  EneHuman* Spawn(int sub_type, const std::vector<std::int16_t>& stream = {47, 0, -1}, std::int16_t item_set = 0) {
    return SpawnRecord(KindRecord(sub_type, stream, -60.0f, item_set));
  }
  EneHuman* SpawnRecord(std::vector<std::uint8_t> record) {
    std::vector<EneHuman*> before = LiveEnemies();
    host_->pending = std::move(record);
    RunTaskList(list_);
    for (EneHuman* enemy : LiveEnemies()) {
      if (std::find(before.begin(), before.end(), enemy) == before.end()) return enemy;
    }
    return nullptr;
  }
  std::vector<EneHuman*> LiveEnemies() {
    std::vector<EneHuman*> enemies;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (node->tag != kLiveTaskTag) continue;
      if (auto* enemy = dynamic_cast<EneHuman*>(ClassTaskOf(node))) enemies.push_back(enemy);
    }
    return enemies;
  }
  void Frame() {
    ++GlobalFrameCount;
    RunTaskList(list_);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  int Calls(const std::string& name) {
    const auto n = std::count(calls_.begin(), calls_.end(), name);
    std::erase(calls_, name);
    return static_cast<int>(n) + effects_.Count(name);
  }
  // Kills the enemy as a completed word does, and runs frames until it ends
  // (at most `limit`); answers the frames run.
  int KillAndRunOut(EneHuman* enemy, int limit = 200) {
    const EnemyHandle handle = enemy->handle;
    enemy->hit_value = 0;
    int frames = 0;
    while (handle.Get() != nullptr && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
  SYSTEM_TASK* list_ = nullptr;
  SpawnHost* host_ = nullptr;
  std::vector<std::string> calls_;
  testing::EffectRecorder effects_;
};

}  // namespace kwal
