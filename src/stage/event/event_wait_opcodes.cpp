// The waiting opcodes. A wait's first visit stores what it waits for and sets
// the wait flag; each later visit (one per unpaused frame) tests its
// condition, and completes only while waits may end (see runEventScript),
// except the load flush, which completes whatever. While the script skips,
// the camera and frame waits complete at once.
#include "app/objects/tbl_obj_task.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "gamestate/hook_slots.h"
#include "render2d/sprite_put.h"
#include "stage/camera/camera_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_handlers.h"
#include "stage/event/event_items.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// The load flush gives up waiting and loads everything at once after this
// many frames with requests pending.
constexpr int kFlushPatienceFrames = 120;
constexpr int kAttractDemoScene = 7;
constexpr std::uint32_t kQuietLoadingFlag = 0x4;
// The loading sprite: sprite 0, top-left anchored, shown 45 frames of every 60.
constexpr int kLoadingSprite = 0;
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr float kLoadingSpriteX = 428.0f;
constexpr float kLoadingSpriteY = 378.0f;
constexpr float kDisplayDepth = 0.0001f;

EventScriptState& Script() { return GetEventScriptState(); }

bool FirstVisit() {
  if (Script().wait_flag != 0) return false;
  SetEventWait();
  return true;
}

bool MayEnd() { return Script().waits_may_end != 0; }

// The count waits go through the camera gate: once their count holds they
// raise the release mark, and complete in a frame in which the gate is open.
void WaitForCount(const EventRecord& record, int count, std::int32_t& target) {
  if (FirstVisit()) {
    target = record.Half(1);
    return;
  }
  if (count > target || !MayEnd()) return;
  SetCameraReleaseMark();
  if (!IsCameraGateOpen()) return;
  target = 0;
  CompleteEventWait(record);
}

// Count or frames, whichever comes first; no camera gate.
void WaitForCountOrFrames(const EventRecord& record, int count, std::int32_t& target) {
  if (FirstVisit()) {
    target = record.Half(1);
    Script().frame_counter = record.Word(2);
    return;
  }
  if (Script().frame_counter >= 0) --Script().frame_counter;
  const bool done = count <= target || Script().frame_counter < 0;
  if (!done || !MayEnd()) return;
  target = 0;
  CompleteEventWait(record);
}

void DrawLoadingSprite() {
  if (GetCurrentScene() == kAttractDemoScene || (GameFlags & kQuietLoadingFlag) != 0) return;
  if (GlobalFrameCount % 60 >= 45) return;
  PutSprite(0, kAnchorTopLeft, kLoadingSprite, kLoadingSpriteX, kLoadingSpriteY, kDisplayDepth, 1.0f, 1.0f,
            1.0f);
}

void CompleteFlush(const EventRecord& record) {
  Script().flush_counter = 0;
  if ((GameFlags & kQuietLoadingFlag) == 0) AllowPause();
  CompleteEventWait(record);
}

}  // namespace

void EventWaitCameraJob(const EventRecord& record) {
  if (IsEventSkipping() || (!IsCameraBusy() && MayEnd())) {
    CompleteEventWait(record);
  } else {
    SetEventWait();
  }
}

void EventWaitCameraFrame(const EventRecord& record) {
  if (IsEventSkipping()) {
    CompleteEventWait(record);
    return;
  }
  if (FirstVisit()) return;
  if (HasCameraSlotReachedFrame(record.Word(1), record.Word(2)) && MayEnd()) CompleteEventWait(record);
}

void EventWaitFrames(const EventRecord& record) {
  if (IsEventSkipping()) {
    CompleteEventWait(record);
    return;
  }
  if (FirstVisit()) {
    Script().frame_counter = record.Word(1);
    return;
  }
  if (Script().frame_counter >= 0) --Script().frame_counter;
  if (Script().frame_counter < 0 && MayEnd()) CompleteEventWait(record);
}

void EventWaitLiveTargets(const EventRecord& record) {
  WaitForCount(record, GetLiveTargetCount(), Script().live_target_wait);
}

void EventWaitActiveEnemies(const EventRecord& record) {
  WaitForCount(record, GetActiveEnemyCount(), Script().active_enemy_wait);
}

void EventWaitWordBoxes(const EventRecord& record) {
  WaitForCount(record, CountActiveWordBoxes(), Script().word_box_wait);
}

void EventWaitLiveTargetsOrFrames(const EventRecord& record) {
  WaitForCountOrFrames(record, GetLiveTargetCount(), Script().live_target_wait);
}

void EventWaitActiveEnemiesOrFrames(const EventRecord& record) {
  WaitForCountOrFrames(record, GetActiveEnemyCount(), Script().active_enemy_wait);
}

void EventWaitItem(const EventRecord& record) {
  const std::int8_t* item = EventItemAt(record, 1);
  if (item == nullptr || FirstVisit()) return;
  if (*item != 0 && MayEnd()) CompleteEventWait(record);
}

void EventWaitItemCount(const EventRecord& record) {
  const std::int8_t* item = EventItemAt(record, 1);
  if (item == nullptr || FirstVisit()) return;
  if (*item >= record.Word(2) && MayEnd()) CompleteEventWait(record);
}

void EventWaitTableObjectsOfKind(const EventRecord& record) {
  if (FirstVisit()) return;
  if (CountTableObjectsOfKind(record.Half(1)) <= record.Half(2) && MayEnd()) CompleteEventWait(record);
}

void EventWaitFlushData(const EventRecord& record) {
  if (FirstVisit()) {
    DisallowPause();
    DrawLoadingSprite();
    return;
  }
  if (GetLoadQueuePending() == 0) {
    CompleteFlush(record);
    return;
  }
  if (++Script().flush_counter >= kFlushPatienceFrames) {
    DrainLoadQueue();
    CompleteFlush(record);
    return;
  }
  DrawLoadingSprite();
}

void EventWaitForever(const EventRecord&) { SetEventWait(); }

// The hook takes over the record: it advances the script by the record's 20
// bytes or sets the wait flag. Without a hook nothing would ever do either,
// so the record is stepped over.
void EventWaitHook(const EventRecord& record) {
  const int index = record.Word(1);
  if (!HasEventHook(index)) {
    AdvanceEventScript(record);
    return;
  }
  CallEventHook(index, record.Word(2), record.Word(3), record.Word(4));
}

}  // namespace kwal
