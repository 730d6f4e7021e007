/*
 * Turns the line-up drill's round count and typing progress into camera commands. A round report
 * swaps the pair of offsets chosen by parity and glides eye and aim by the difference. A correct
 * key then swings the aim toward the typed box, while the frame step takes over when the camera is
 * at rest and aims at the first free target. All three paths read the current camera slot and end
 * in `GlideAim`, and they share the round counter, so the offsets follow the latest report.
 */
#include "modes/drill/drill_round_camera.h"

#include <algorithm>

#include "modes/drill/drill_camera_ease.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "stage/camera/camera_task.h"
#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kSwingFrames = 10;
constexpr int kMarkerRow = 365;
constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Only the frame step waits for this; a round report or a correct key issues its command even
// while an earlier glide runs.
bool CameraMoving(const CameraTask& camera) {
  return camera.IsBusy() || camera.slots[static_cast<std::size_t>(camera.current_slot)].job_type != kIdleJob;
}

void GlideAim(const Vec3& eye, const Vec3& aim) {
  DrillCameraCommand(kSwingFrames, eye.x, eye.y, eye.z, aim.x, aim.y, aim.z);
}

Vec3 Plus(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }

// The first shown target that neither side is typing.
const SingleWordBoxClass* FirstUntypedBox() {
  const int count = GetWordBoxCount();
  for (int n = 0; n < count; ++n) {
    const SingleWordBoxClass* box = GetWordBoxAt(n);
    // Callers read `owner->position` without a test of their own, so a box without an owner must
    // be dropped here.
    if (box == nullptr || box->owner == nullptr || box->visible == 0 || box->enabled == 0) continue;
    if (GetTargetWordBoxId(0) == box->id || GetTargetWordBoxId(1) == box->id) continue;
    return box;
  }
  return nullptr;
}

}  // namespace

DrillRoundView DrillRoundViewOf(std::int32_t round) {
  // Round 3 puts the camera at z -820 and the aim 30 short of a target in z; round 4 puts them at
  // 0 and 30 beyond.
  if (round % 2 != 0) return {Vec3{0.0f, 0.0f, -820.0f}, Vec3{0.0f, 10.0f, -30.0f}};
  return {Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 10.0f, 30.0f}};
}

float DrillSteerShare(int typed, int length) {
  // The added 1 keeps the divisor above zero for an empty word. With 9 of 9 letters typed the
  // share is 9 / 10.5, about 0.86, so a finished word still stops short of its target.
  const float t = static_cast<float>(typed) / (static_cast<float>(length + 1) * 1.05f);
  return std::clamp(t, 0.0f, 1.0f);
}

Vec3 DrillSteer(const Vec3& from, const Vec3& to, float t) {
  return Vec3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

std::int32_t OnDrillRoundEvent(std::int32_t rounds, std::int32_t, std::int32_t) {
  DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  if (mode == nullptr) return 0;
  // Must be read before the counter moves. Going from round 0 to 1 shifts z by -820; an even step
  // gives no shift.
  const Vec3 before = DrillRoundViewOf(DrillRound()).camera_offset;
  DrillRound() += rounds;
  const Vec3 after = DrillRoundViewOf(DrillRound()).camera_offset;
  GetDrillWork().camera_offset = after;
  platform::LogInfo("drill mode: line-up round %d", DrillRound());
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return 0;
  // The camera crosses over by the change of offset; the aim follows it.
  const Vec3 shift{after.x - before.x, after.y - before.y, after.z - before.z};
  const CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
  GlideAim(Plus(slot.position, shift), Plus(slot.look_at, shift));
  return 0;
}

void DrillSteerToBox(SingleWordBoxClass* box) {
  const CameraTask* camera = GetCameraTask();
  if (box == nullptr || box->owner == nullptr || camera == nullptr) return;
  float t = 0.0f;
  for (int side = 0; side < 2; ++side) {
    const TypingJudge* judge = box->Judge(side);
    if (judge == nullptr) continue;
    const JudgeDisplay shown = GetJudgeDisplay(*judge);
    // When both sides type the same box, the one further along sets the swing.
    t = std::max(t, DrillSteerShare(shown.typed_length, shown.total_length));
  }
  const CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
  const Vec3 target = Plus(box->owner->position, DrillRoundViewOf(DrillRound()).aim_offset);
  // The swing starts at the aim held when the key arrives, so the share applies to the distance
  // still left.
  GlideAim(slot.position, DrillSteer(slot.look_at, target, t));
}

void StepDrillRoundCamera(DrillModeTask&) {
  if (CountActiveWordBoxes() <= 0) return;
  DrawGameSpriteCropped(106.0f, 44.0f, kMarkerRow, 267.0f, 120.0f, kDepth, 106.0f, 44.0f, kWhite,
                        kAnchorTopLeft);
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr || CameraMoving(*camera)) return;
  const SingleWordBoxClass* box = FirstUntypedBox();
  if (box == nullptr) return;
  const CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
  const Vec3 aim = Plus(box->owner->position, DrillRoundViewOf(DrillRound()).aim_offset);
  const float dx = aim.x - slot.look_at.x, dy = aim.y - slot.look_at.y, dz = aim.z - slot.look_at.z;
  // Closer than 0.1 units counts as arrived; otherwise a resting camera would get a new command
  // each frame.
  if (dx * dx + dy * dy + dz * dz < 0.01f) return;
  GlideAim(slot.position, aim);
}

}  // namespace kwal
