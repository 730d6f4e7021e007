#include "boss/boss1/boss4_wordbox_task.h"

#include "boss/boss1/boss1_task.h"
#include "boss/boss1/boss4_ring.h"
#include "boss/boss_frame.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_placement.h"
#include "typing/word_list_slots.h"

namespace kwal {
namespace {

constexpr float kScreenCentreX = 320.0f;
constexpr float kScreenCentreY = 240.0f;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;
constexpr float kBoxDepth = -10.0f;
constexpr std::uint32_t kBoxKindFlags = 0xF00;
constexpr std::uint32_t kRingBoxFlags = 0x300;
constexpr float kDegreesToAngle = 182.04445f;
constexpr int kFreshListSlot = 0;

std::uint32_t SideBit(int side) { return side == 0 ? kColliHitBySide0 : kColliHitBySide1; }

}  // namespace

Boss4WordboxTask::Boss4WordboxTask(int word_kind, int box_index) : ColliObjTask(1.0f), index(box_index) {
  flags = 0;
  const Boss4RingState& ring = GetBoss4Ring();
  ring_serial = ring.serial;
  if (word_box_id < 0) {
    AttachWordBox(word_kind);
    ClearWordBoxFlags(word_box_id, kBoxKindFlags);
    SetWordBoxFlags(word_box_id, kRingBoxFlags);
    EnableWordBox(word_box_id, true);
    ShowWordBox(word_box_id, true);
  }
  const int degrees = Boss4BoxAngleDegrees(ring.box_count, index, ring.base_angle);
  const auto angle = static_cast<Angle16>(static_cast<int>(static_cast<float>(degrees) * kDegreesToAngle));
  dx = KzCos(angle) * kBoss4RingRadius;
  dy = KzSin(angle) * kBoss4RingRadius;
  screen = {kScreenCentreX + dx, kScreenCentreY + dy, 0.0f};
  position = screen;
  view_position = {screen.x, screen.y, kBoxDepth};
  PlaceWordBox(word_box_id, screen.x, screen.y, kBoxDepth);
  AddState(this, &Boss4WordboxTask::PreCtrl, 1, "&Boss4WordboxTask::PreCtrl", this);
}

void Boss4WordboxTask::PreCtrl() {
  Boss4RingState& ring = GetBoss4Ring();
  if (ring.all_typed != 0 || ring.serial != ring_serial) {
    KillSelf();
    return;
  }
  DriftOutwards();
  position = screen;
  view_position = {screen.x, screen.y, kBoxDepth};
  PlaceWordBox(word_box_id, screen.x, screen.y, kBoxDepth);

  // Both sides may finish the word in one frame: the first side served
  // takes the box, and the box is gone before it could count again.
  const HitSides hits = TakeHitSides(flags, GetActiveSides());
  if (hits.count == 0) return;
  const int side = hits.sides[0];
  if (Boss1Task* boss = GetCurrentBoss1()) {
    boss->ColliObjTask::flags |= SideBit(side) | kColliHitWaits;
    const std::int32_t share = Boss4BoxShare(boss->segment_life_max, ring.box_count);
    boss->segment_life -= share;
    // The boss's hit handling takes nothing from the total while a ring is
    // up; here the box's own share comes off it in the stages that count
    // segments against the total.
    if (Boss4BoxShareTakesTotal(GetStageNumber())) boss->total_life -= share;
  }
  ++ring.typed_count;
  if (ring.typed_count >= ring.box_count) ring.all_typed = 1;
  platform::LogDebug("boss 4: ring box %d typed by side %d (%d of %d)", index, side, ring.typed_count,
                     ring.box_count);
  EnableWordBox(word_box_id, false);
  ShowWordBox(word_box_id, false);
  KillSelf();
}

// The ring drifts straight out from the centre; a box stops drifting a way
// that would carry it off the screen or into the bottom rows kept free for
// the players' panels.
void Boss4WordboxTask::DriftOutwards() {
  const float step_x = dx / kBoss4RingRadius * kBoss4RingDrift;
  const float step_y = dy / kBoss4RingRadius * kBoss4RingDrift;
  const SingleWordBoxClass* box = FindWordBox(word_box_id);
  if (box == nullptr || box->rect.Width() == 0) {
    screen.x += step_x;
    screen.y += step_y;
    return;
  }
  const WordBoxRect& at = box->rect;
  if (static_cast<float>(at.x0) + step_x >= 0.0f && static_cast<float>(at.x1) + step_x <= kScreenWidth) {
    screen.x += step_x;
  }
  if (static_cast<float>(at.y0) + step_y >= 0.0f &&
      static_cast<float>(at.y1) + step_y <= kScreenHeight - kBoxFreeBottom) {
    screen.y += step_y;
  }
}

int StartBoss4Ring(int kind, int difficulty) {
  SYSTEM_TASK* creator = CurrentTaskForSpawn();
  if (creator == nullptr) return 0;
  Boss4RingState& ring = GetBoss4Ring();
  if (kind == 2) LoadWordListAtRandomLevel(kFreshListSlot, 20, 30);
  ++ring.serial;
  ring.box_count = Boss4RingBoxCount(kind, difficulty);
  ring.typed_count = 0;
  ring.all_typed = 0;
  ring.base_angle = StdRand() % 360;
  int created = 0;
  for (int i = 0; i < ring.box_count; ++i) {
    if (CreateTask<Boss4WordboxTask>(creator->list, creator->list->prev, creator->owner,
                                     Boss4RingWordKind(kind), i) != nullptr)
      ++created;
  }
  // A box the full task heap refused could never be typed, and the ring
  // would never clear: the ring is the boxes that exist.
  if (created < ring.box_count) {
    platform::LogWarning("boss 4: only %d of the ring's %d boxes were created", created, ring.box_count);
    ring.box_count = created;
  }
  if (created == 0) {
    EndBoss4Ring();
    return 0;
  }
  ring.mode = kRingOnScreen;
  platform::LogDebug("boss 4: ring of kind %d with %d boxes at %d degrees", kind, ring.box_count,
                     ring.base_angle);
  return created;
}

}  // namespace kwal
