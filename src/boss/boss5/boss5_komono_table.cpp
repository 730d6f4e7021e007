// The minion table: the table minions the stage script places, their
// slots and their step.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/pause_state.h"
#include "app/sound/sound_effects.h"
#include "boss/boss5/boss5_fight_state.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_komono_parts.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_task.h"
#include "engine/angle_math.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "world/camera_point.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {

namespace {

// The table only refers to the minions. Emptying a slot does not end its task, which ends itself
// in TableStep.
std::array<Boss5KomonoTask*, kKomonoSlotCount> g_table{};
bool g_table_claimed = false;

}  // namespace

void ForgetBoss5KomonoSlot(int slot, const Boss5KomonoTask* task) {
  // The comparison matters because the kill functions empty a slot at once, while the old task
  // lives on until its next step. By then the slot may hold a new minion, which must not be
  // dropped.
  if (slot >= 0 && slot < kKomonoSlotCount && g_table[static_cast<std::size_t>(slot)] == task)
    g_table[static_cast<std::size_t>(slot)] = nullptr;
}

// A table minion leaves in one of two ways: a hit with `hit_value` 1 credits the sides and
// explodes it, while flag 0x100 with the same value removes it quietly. If both flags are set, the
// hit goes first.
void Boss5KomonoTask::TableStep() {
  if ((ColliObjTask::flags & kColliHitWaits) != 0) {
    CreditSides();
    // Any other hit value is only credited, and the minion is drawn and registered as usual.
    if (hit_value == 1) {
      GetStagePlayGlobals().quake_level = 12;
      PlayBoss5Se("tama_koware");
      LeaveCount();
      Explode();
      // Both ways out must lower the live targets and the active enemies by one, or the counts
      // would keep a minion that is gone.
      AddLiveTargets(-1);
      AddActiveEnemies(-1);
      platform::LogDebug("boss 5: table minion %d is typed down", slot);
      End();
      return;
    }
  } else if ((ColliObjTask::flags & 0x100) != 0 && hit_value == 1) {
    AddLiveTargets(-1);
    AddActiveEnemies(-1);
    End();
    return;
  }
  if (step == 0) {
    step = 1;
    // Whether the box appears by itself is decided once, on the first step. While the table is
    // claimed the box is left to Boss5KomonoShowBox and Boss5KomonoEnableBox, and a later release
    // does not show it.
    if (!g_table_claimed) {
      ShowWordBox(word_box_id, true);
      EnableWordBox(word_box_id, true);
    }
  }
  Matrix4 m = kIdentityMatrix;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 10.0f;
  m.m[3][0] = position.x;
  m.m[3][1] = position.y;
  m.m[3][2] = position.z;
  DrawModelAt(model, m);
  // The minion is still drawn during a pause but not registered.
  if (!Paused()) Register(true);
}

void Boss5KomonoCreate(std::span<const std::uint8_t> record) {
  // The table's size stands for no free slot; otherwise the lowest empty one is taken.
  std::size_t free_slot = g_table.size();
  for (std::size_t i = 0; i < g_table.size(); ++i) {
    if (g_table[i] == nullptr) {
      free_slot = i;
      break;
    }
  }
  if (free_slot == g_table.size()) {
    platform::LogDebug("boss 5: the minion table is full; nothing spawned");
    return;
  }
  Boss5KomonoTask* minion = CreateBoss5Komono(kKomonoTable, RecordPosition(record));
  // A failed creation leaves the slot empty for the next record.
  if (minion == nullptr) return;
  minion->slot = static_cast<std::int8_t>(free_slot);
  g_table[free_slot] = minion;
  platform::LogDebug("boss 5: table minion in slot %zu", free_slot);
}

void Boss5KomonoKillAll() {
  for (Boss5KomonoTask*& minion : g_table) {
    if (minion == nullptr) continue;
    // This sets what a finishing hit sets, so each minion's next TableStep credits the sides,
    // explodes it and lowers the counts. The slots are free right away.
    minion->ColliObjTask::flags |= kColliHitWaits;
    minion->hit_value = 1;
    minion = nullptr;
  }
}

void Boss5KomonoKill(int slot) {
  if (slot < 0 || slot >= kKomonoSlotCount) return;
  Boss5KomonoTask*& minion = g_table[static_cast<std::size_t>(slot)];
  if (minion == nullptr) return;
  // Flag 0x100 takes the quiet way out in TableStep, without credit or explosion. The counts are
  // lowered there, not here.
  minion->ColliObjTask::flags |= 0x100;
  minion->hit_value = 1;
  minion = nullptr;
}

Boss5KomonoTask* Boss5KomonoGetObject(int slot) {
  return slot >= 0 && slot < kKomonoSlotCount ? g_table[static_cast<std::size_t>(slot)] : nullptr;
}

bool Boss5KomonoShowBox(int slot, bool on) {
  Boss5KomonoTask* minion = Boss5KomonoGetObject(slot);
  if (minion == nullptr) return false;
  ShowWordBox(minion->word_box_id, on);
  return true;
}

bool Boss5KomonoEnableBox(int slot, bool on) {
  Boss5KomonoTask* minion = Boss5KomonoGetObject(slot);
  if (minion == nullptr) return false;
  EnableWordBox(minion->word_box_id, on);
  return true;
}

int Boss5KomonoGetBoxId(int slot) {
  const Boss5KomonoTask* minion = Boss5KomonoGetObject(slot);
  // Without a minion the id is -1, so callers must check before using it.
  return minion != nullptr ? minion->word_box_id : -1;
}

int Boss5KomonoCount() {
  int count = 0;
  for (const Boss5KomonoTask* minion : g_table) count += minion != nullptr ? 1 : 0;
  return count;
}

// The claim affects only minions that have not yet taken their first step.
void SetBoss5KomonoTableClaimed(bool claimed) { g_table_claimed = claimed; }

}  // namespace kwal
