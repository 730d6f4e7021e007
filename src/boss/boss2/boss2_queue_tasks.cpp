/*
 * Runs the boss's on-screen word column and the collider that follows it. Each queue box enters
 * itself in the shared fight state and then compares its index with the queue front on every call:
 * it leaves once the front has passed it, slides up when its turn nears, and turns typed hits into
 * queue progress and hits on the boss. The collider takes the boss's height and flags from the
 * same state and ends when the height says the boss is gone.
 */
#include "boss/boss2/boss2_queue_tasks.h"

#include "app/scenes/game_globals.h"
#include "boss/boss2/boss2_fight_state.h"
#include "boss/boss2/boss2_rules.h"
#include "boss/boss2/boss2_task.h"
#include "boss/boss_frame.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kQueueWordKind = 1;
constexpr float kBoxDepth = -10.0f;
constexpr std::uint32_t kAxisColliFlags = 0x2028;
constexpr float kAxisColliKind = 16.0f;

}  // namespace

void RaiseBoss2WordPopups(int word_box_id) {
  // The rise is one slot: 432 - 347 = 85.
  SetWordBoxPopupRise(word_box_id, static_cast<int>(Boss2QueueSlotY(1) - Boss2QueueSlotY(0)));
}

Boss2WordboxTask::Boss2WordboxTask(int i) : ColliObjTask(1.0f), index(i) {
  Boss2FightState& fight = GetBoss2FightState();
  if (index >= 0 && index < 3) fight.queue_boxes[static_cast<std::size_t>(index)] = this;
  flags = 0;
  if (word_box_id < 0) {
    AttachWordBox(kQueueWordKind);
    ClearWordBoxFlags(word_box_id, 0xF00);
    SetWordBoxFlags(word_box_id, 0x200);
    // Visible but not typeable at first; PreCtrl enables the box once it is the front.
    EnableWordBox(word_box_id, false);
    ShowWordBox(word_box_id, true);
    RaiseBoss2WordPopups(word_box_id);
  }
  position = Vec3{320.0f, Boss2QueueSlotY(index), 0.0f};
  view_position = Vec3{position.x, position.y, kBoxDepth};
  PlaceWordBox(word_box_id, position.x, position.y, kBoxDepth);
  platform::LogDebug("boss 2: queue box %d shows \"%s\" at frame %u", index, Boss2WordKeys(*this),
                     static_cast<unsigned>(GlobalFrameCount));
  AddState(this, &Boss2WordboxTask::PreCtrl, 1, "&Boss2WordboxTask::PreCtrl", this);
}

Boss2WordboxTask::~Boss2WordboxTask() {
  LeaveTable();
  RemoveWordBox();
}

void Boss2WordboxTask::LeaveTable() {
  Boss2FightState& fight = GetBoss2FightState();
  // The entry is cleared only while it still points to this box. A newer box may have taken the
  // same index, and the destructor of the old one must not erase it.
  if (index >= 0 && index < 3 && fight.queue_boxes[static_cast<std::size_t>(index)] == this) {
    fight.queue_boxes[static_cast<std::size_t>(index)] = nullptr;
  }
}

void Boss2WordboxTask::PreCtrl() {
  Boss2FightState& fight = GetBoss2FightState();
  // Tested before hits are read, so a box that has left the column cannot advance the queue again.
  if (!Boss2QueueBoxStays(fight.queue_front, index)) {
    LeaveTable();
    RemoveWordBox();
    KillSelf();
    return;
  }
  const bool typeable = Boss2QueueBoxTypeable(fight.queue_front, index);
  // A box moves only while queue_advance is set. Going from 432 to 347 at 10 a call takes nine
  // calls.
  if (typeable && fight.queue_advance) {
    EnableWordBox(word_box_id, true);
    position.y = Boss2SlideToward(position.y, Boss2QueueSlotY(0));
  } else if (index == fight.queue_front + 1 && fight.queue_advance) {
    position.y = Boss2SlideToward(position.y, Boss2QueueSlotY(1));
  }
  PlaceWordBox(word_box_id, position.x, position.y, kBoxDepth);
  const HitSides hits = TakeHitSides(flags, GetActiveSides());
  // Cleared once read, so a hit is not counted again on the next call.
  ClearHitBits(flags);
  for (int i = 0; i < hits.count; ++i) {
    // Each side's hit advances the front by one, so two hits in one call advance it by two. Each
    // is also passed to the boss with its own side bit.
    fight.queue_front = AdvanceBoss2Queue(fight.queue_front, 1);
    platform::LogDebug("boss 2: queue word %d typed; the front is %d", index, fight.queue_front);
    if (Boss2Task* boss = GetCurrentBoss2()) {
      const int side = hits.sides[static_cast<std::size_t>(i)];
      boss->ColliObjTask::flags |= (side == 0 ? kColliHitBySide0 : kColliHitBySide1) | kColliHitWaits;
    }
  }
}

Boss2ColliTask::Boss2ColliTask() : ColliObjTask(1.0f) {
  flags = kAxisColliFlags;
  second_value = kAxisColliKind;
  AddState(this, &Boss2ColliTask::Ctrl, 4, "&Boss2ColliTask::Ctrl", this);
}

void Boss2ColliTask::Ctrl() {
  const Boss2FightState& fight = GetBoss2FightState();
  if (fight.boss_y == kBoss2Gone) {
    KillSelf();
    return;
  }
  position = Vec3{0.0f, fight.boss_y, 0.0f};
  // The position is still updated, but during a hit reaction or the leap the collider is not
  // registered.
  if ((fight.boss_flags & (kBoss2HitReaction | kBoss2Leaping)) != 0) return;
  view_position = CameraViewPoint(position);
  registerCollisionObject(this);
}

Boss2WordboxTask* CreateBoss2Wordbox(int index) {
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss2WordboxTask>(index);
}

Boss2WordboxTask* Boss2QueueBox(int index) {
  if (index < 0 || index >= 3) return nullptr;
  return GetBoss2FightState().queue_boxes[static_cast<std::size_t>(index)];
}

Boss2ColliTask* CreateBoss2Colli() {
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss2ColliTask>();
}

}  // namespace kwal
