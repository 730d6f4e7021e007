/*
 * Runs enemies that consist only of a word box. The constructor reads optional commands from the
 * placement record, attaches and places the box, then registers the states; from then on Ctrl
 * settles death first, moves and places the box, and last lets the stage's timer act. That timer,
 * countdown, is shared: on stages 7 and 19 it holds the frames left of the drift, on stage 27
 * those left of the open window, and -1 means that nothing is running. A table of slots lets other
 * code find and count the enemies, and the slot index is what the window hook receives.
 */
#include "enemy/word_box_enemy.h"

#include <cmath>
#include <cstring>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "stage/enemy_counts.h"
#include "typing/staff_roll_word_box.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr std::int32_t kAttachWordCommand = 48;
constexpr std::int32_t kBoxOffsetCommand = 49;
constexpr int kCommandOffset = 24;  // from the parameter block's start
constexpr int kDriftFrames = 1200;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;

WordBoxEnemy* g_slots[kWordBoxEnemySlots] = {};
WordBoxWindowHook g_window_hook = nullptr;

std::int32_t CommandWord(std::span<const std::uint8_t> record, int index) {
  const std::size_t at = kPlacementRecordHeaderSize + kCommandOffset + 4 * static_cast<std::size_t>(index);
  // A word past the record's end reads as -1, which matches neither command number, so a short
  // record simply counts as having no further commands.
  if (at + 4 > record.size()) return -1;
  return static_cast<std::int32_t>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 |
                                   static_cast<std::uint32_t>(record[at + 3]) << 24);
}

float CommandFloat(std::span<const std::uint8_t> record, int index) {
  const std::int32_t word = CommandWord(record, index);
  float value;
  std::memcpy(&value, &word, sizeof value);
  return value;
}

bool DriftStage(int stage) { return stage == 7 || stage == 19; }

}  // namespace

WordBoxEnemy::WordBoxEnemy(std::span<const std::uint8_t> record) : EnemyTask(record) {
  // Takes the first free slot. With all 16 in use slot_ stays -1, and the enemy runs on without
  // being found or counted through the table.
  for (int i = 0; i < kWordBoxEnemySlots; ++i) {
    if (g_slots[i] == nullptr) {
      g_slots[i] = this;
      slot_ = i;
      break;
    }
  }
  // Both commands are optional but their order is fixed. Command 48 fills two words, so 49 is
  // looked for at word 2 after it, or at word 0 when 48 is absent.
  int command = 0;
  int word_kind = 0;
  if (CommandWord(record, command) == kAttachWordCommand) {
    word_kind = CommandWord(record, command + 1);
    command += 2;
  }
  AttachWordBox(word_kind);
  if (word_box_id != -1) ShowWordBox(word_box_id, true);
  if (CommandWord(record, command) == kBoxOffsetCommand) {
    SetWordBoxOffset(word_box_id, CommandFloat(record, command + 1), CommandFloat(record, command + 2));
  }
  box = position;
  PlaceWordBoxAlt(word_box_id, box.x, box.y, box.z);  // placed in screen space
  countdown = -1;
  const int stage = GetStageNumber();
  if (DriftStage(stage)) countdown = kDriftFrames;
  if (stage == 27) {
    // The box waits hidden behind its cell for the drill's first window.
    enemy_flags &= ~kEnemyCollidable;
    if (word_box_id != -1) ShowWordBox(word_box_id, false);
  }
  AddStates();
}

WordBoxEnemy::~WordBoxEnemy() {
  // The table does not own its enemies, so the entry must be cleared here or the lookups would
  // return a dangling pointer.
  if (slot_ >= 0 && g_slots[slot_] == this) g_slots[slot_] = nullptr;
}

void WordBoxEnemy::AddStates() {
  AddState(this, &WordBoxEnemy::DeadChk, kDeathTestPriority, "&WordBoxEnemy::DeadChk", this);
  AddState(this, &WordBoxEnemy::PreCtrl, kPreControlPriority, "&WordBoxEnemy::PreCtrl", this);
  AddState(this, &WordBoxEnemy::Ctrl, 0x50004, "&WordBoxEnemy::Ctrl", this);
  AddState(this, &WordBoxEnemy::PostCtrl, kPostControlPriority, "&WordBoxEnemy::PostCtrl", this);
  AddState(this, &WordBoxEnemy::EntryCam, kCameraEntryPriority, "&WordBoxEnemy::EntryCam", this);
}

void WordBoxEnemy::Ctrl() {
  const int stage = GetStageNumber();
  if (IsDead()) {
    if (stage == 27 || stage == 34) {
      // Revived: the next word on the same box.
      AddState(this, &WordBoxEnemy::DeadChk, kDeathTestPriority, "&WordBoxEnemy::DeadChk", this);
      // The active total and the counted flag are restored together, as the flag records that this
      // enemy is part of the total.
      AddActiveEnemies(1);
      enemy_flags |= kEnemyCounted;
      enemy_flags &= ~(kEnemyDead | kEnemyCollidable);
      if (stage == 34) enemy_flags |= 0x201000;
      hit_value = 100;
      countdown = -1;
      if (stage == 27) ShowWordBox(word_box_id, false);
      return;
    }
    KillSelf();
    return;
  }
  const bool level_allows = IsTopStateBelow(1);
  if (DriftStage(stage) && level_allows) {
    // 480 / 1200 moves the box down 0.4 units a frame, so the 1200 frames of the countdown cover
    // one screen height. The sideways swing around x = 320 widens on the way: its amplitude is 128
    // at y = 0 and 288 at y = 480.
    box.y += kScreenHeight / kDriftFrames;
    box.x = 320.0f - 0.5f * std::cos(box.y / 50.0f) *
                         (kScreenWidth - 320.0f * (kScreenHeight - box.y) / kScreenHeight - 64.0f);
    box.z = -55.0f - 40.0f * std::sin(box.y / 50.0f);
  } else if (stage == 31) {
    box.x = box.x < 0.0f ? 0.0f : (box.x > kScreenWidth ? kScreenWidth : box.x);
    box.y = box.y < 0.0f ? 0.0f : (box.y > kScreenHeight ? kScreenHeight : box.y);
  }
  PlaceWordBox(word_box_id, box.x, box.y, box.z);
  if (stage == 27) StepDrillWindow(level_allows);
  // The drift's time is up without a kill. The total drops only if this enemy was counted, and the
  // flag is cleared with it so that the same enemy is not subtracted twice.
  if (DriftStage(stage) && level_allows && countdown > 0 && --countdown == 0) {
    enemy_flags &= ~kEnemyCollidable;
    countdown = -1;
    if ((enemy_flags & kEnemyCounted) != 0) AddActiveEnemies(-1);
    enemy_flags &= ~(kEnemyCounted | kEnemyActive);
    KillSelf();
  }
}

void WordBoxEnemy::StepDrillWindow(bool level_allows) {
  if (countdown < 1) {
    const std::int32_t frames = g_window_hook != nullptr ? g_window_hook(slot_) : 0;
    if (frames >= 1) {
      countdown = frames;
      ResetWord();
      enemy_flags |= kEnemyActive | kEnemyCollidable;
    }
  }
  // While the level check fails the countdown stands still, so an open window keeps its remaining
  // frames. A window granted above already loses its first frame in this same call.
  if (countdown < 1 || !level_allows) return;
  if (--countdown > 0) {
    enemy_flags |= kEnemyActive | kEnemyCollidable;
    SetWordBoxColourMode(word_box_id, DrillWindowColourMode(countdown, FrameRate > 0 ? FrameRate : 60));
    ShowWordBox(word_box_id, true);
    return;
  }
  // The window shut untyped: the box hides behind its cell again.
  enemy_flags &= ~kEnemyCollidable;
  countdown = -1;
  ShowWordBox(word_box_id, false);
}

void SetWordBoxWindowHook(WordBoxWindowHook hook) { g_window_hook = hook; }

std::uint32_t DrillWindowColourMode(int frames_left, int fps) {
  // Multiplying instead of dividing keeps the thresholds exact in integers. At 60 fps the modes
  // change below 120, 60, 45 and 30 frames left; the shortest limit is tested first because a
  // small value passes the later tests too.
  if (frames_left * 2 < fps) return 0x50;
  if (frames_left * 4 < fps * 3) return 0x40;
  if (frames_left < fps) return 0x30;
  if (frames_left < fps * 2) return 0x20;
  return 0x10;
}

void CreateWordBoxEnemy(std::span<const std::uint8_t> record) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<WordBoxEnemy>(record);
}

int CountWordBoxEnemies() {
  int count = 0;
  for (const WordBoxEnemy* enemy : g_slots) count += enemy != nullptr ? 1 : 0;
  return count;
}

// When the owner is another kind of task, out is left untouched, so callers must test the result
// before reading it.
bool ReadStaffRollOwner(const ColliObjTask& owner, StaffRollOwner* out) {
  const auto* enemy = dynamic_cast<const WordBoxEnemy*>(&owner);
  if (enemy == nullptr) return false;
  out->box = enemy->box;
  out->countdown = enemy->countdown;
  return true;
}

WordBoxEnemy* GetWordBoxEnemy(int index) {
  return index >= 0 && index < kWordBoxEnemySlots ? g_slots[index] : nullptr;
}

}  // namespace kwal
