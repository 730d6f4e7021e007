/*
 * Runs four camera slots in one task, which registers itself as the live camera, and offers free
 * functions that act on it. Commands enter the ring at write_index; in game mode each frame hands
 * idle slots to Dispatch, runs every slot's job on its pose and then turns the poses into
 * matrices, of which the current slot's view goes to the render core. The projection is set before
 * the jobs run, so a field of view that a job changes is picked up by the next frame's projection.
 * While no camera exists, the accessors answer with neutral values and the setters do nothing.
 */
#include "stage/camera/camera_task.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "app/pause/game_state_stack.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/task_state.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "render3d/render_core_transforms.h"
#include "render3d/scene_light_camera.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_glide.h"
#include "stage/camera/camera_internal.h"

namespace kwal {
namespace {

constexpr float kDefaultFarClip = 3000.0f;
constexpr float kNearClip = 0.1f;
constexpr float kAspect = 4.0f / 3.0f;
constexpr float kHalfScreenHeight = 240.0f;
constexpr float kAngleUnitsPerDegree = 65536.0f / 360.0f;
constexpr int kLookPointTolerance = 9103;  // about 50 degrees
constexpr int kSavedYawTolerance = 16384;  // 90 degrees

CameraTask* g_camera = nullptr;
int g_shake_roll = 0;
float g_focal_length = kHalfScreenHeight / 0.41421356f;
Matrix4 g_identity = [] {
  Matrix4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}();

// The angle units of an FOV in degrees, as the projection takes it.
std::int32_t FovAngle(float degrees) {
  // Rounds to the nearest unit, so 45 degrees gives 8192; the mask wraps a full 360 degrees to 0.
  return static_cast<std::int32_t>(degrees * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

// The GL form takes its far plane from the global far clip itself.
enum class ProjectionForm { kDevice, kGl };

// Ends with the model-view stack selected and its top matrix set to identity, so a matrix a caller
// was building there is lost. SetOverlayProjection is the way to change the device's projection
// without that.
void LoadProjection(float fov_degrees, float far_clip, ProjectionForm form = ProjectionForm::kDevice) {
  KzSelectMatrixStack(kProjectionStack);
  KzLoadIdentity();
  if (form == ProjectionForm::kGl) {
    KzSetPerspectiveGL(FovAngle(fov_degrees), kAspect, kNearClip);
  } else {
    KzSetPerspective(FovAngle(fov_degrees), kAspect, kNearClip, far_clip);
  }
  KzSetProjection(*KzGetCurrentMatrix());
  KzSelectMatrixStack(kModelViewStack);
  KzLoadIdentity();
  // Distance in pixels at which the half screen height spans half the field of view, so it must
  // follow each change of angle made here.
  g_focal_length = kHalfScreenHeight / KzTan(static_cast<Angle16>(fov_degrees * 0.5f * kAngleUnitsPerDegree));
}

// Null without a camera; the accessors below rest their fallbacks on this.
CameraSlot* CurrentSlot() { return g_camera != nullptr ? &g_camera->slots[g_camera->current_slot] : nullptr; }

}  // namespace

// Points are row vectors: the translation sits in row 3 and w is taken as 1, with no divide, so
// this suits view and world matrices but not a projection.
Vec3 TransformByMatrix(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

void LookAnglesToward(const Vec3& target, const Vec3& position, int* pitch, int* yaw) {
  Vec3 back{};
  KzVec3Sub(target, position, &back);
  // Coinciding points have no direction, so both outputs keep their old values; callers must have
  // set them beforehand.
  if (back.x == 0.0f && back.y == 0.0f && back.z == 0.0f) return;
  const YawPitch angles = VecToYawPitch(back.x, back.y, back.z);
  *pitch = angles.pitch;
  *yaw = angles.yaw;
}

// The saved yaw is also a limit in AddCameraLookPoint, so saving a pose changes which look points
// slot 0 accepts.
void SaveSlotPose(CameraSlot& slot) {
  slot.saved_position = slot.position;
  slot.saved_angles[0] = slot.pitch;
  slot.saved_angles[1] = slot.yaw;
  slot.saved_angles[2] = slot.roll;
  slot.saved_look_at = slot.look_at;
}

CameraTask::CameraTask(bool game_mode) {
  // In plain mode the slots keep a null job, which is fine because cameraCtrl never calls one;
  // game mode needs ResetSlots before its first frame.
  for (CameraSlot& slot : slots) slot = CameraSlot{};
  current_slot = 0;
  if (game_mode) {
    read_index = 0;
    write_index = 0;
    ResetSlots();
    AddState(this, &CameraTask::gameCameraCtrl, 0, "&CameraTask::gameCameraCtrl", this);
  } else {
    AddState(this, &CameraTask::cameraCtrl, 0, "&CameraTask::cameraCtrl", this);
  }
  // The newest camera becomes the live one, even if another still exists.
  g_camera = this;
}

CameraTask::~CameraTask() {
  // A camera already replaced by a newer one must not clear the newer one's registration.
  if (g_camera == this) g_camera = nullptr;
}

void CameraTask::ResetSlots() {
  for (CameraSlot& slot : slots) {
    // gameCameraCtrl calls the job without a null check, so an idle slot still needs a real
    // function here.
    slot.job = &CameraIdleJob;
    slot.job_type = kIdleJob;
    slot.prepared_path = -2;
    for (CameraLookPreset& preset : slot.presets) preset.state = -2;
    slot.job_ended = 1;
  }
  for (CameraCommand& command : ring) command = CameraCommand{};
  // The ring restarts empty from wherever write_index stands. Poses, matrices and fields of view
  // are left as they were.
  read_index = write_index;
}

namespace {

constexpr int kModeCommandWords = 10;
// Ring entry e gets record -2 - e, so entry 3 is -5. This keeps mode commands apart from file
// offsets (0 and up) and from -1, the record of an empty entry.
constexpr std::int64_t kFirstModeRecord = -2;
// One set of words per ring entry: the entry a mode's command takes names
// its own words, so a full ring can never overwrite waiting ones.
std::array<std::array<std::int32_t, kModeCommandWords>, kCameraRingSize> g_mode_command_words{};

// A mode's glide as the command words the ring entry reads.
std::array<std::int32_t, kModeCommandWords> GlideWords(int slot, int frames, const Vec3& eye,
                                                       const Vec3& aim) {
  // Coordinates are cut to whole units toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
  return {0,
          slot,
          kCommandGlide,
          frames,
          static_cast<std::int32_t>(eye.x),
          static_cast<std::int32_t>(eye.y),
          static_cast<std::int32_t>(eye.z),
          static_cast<std::int32_t>(aim.x),
          static_cast<std::int32_t>(aim.y),
          static_cast<std::int32_t>(aim.z)};
}

}  // namespace

std::int32_t CameraCommandWord(std::int64_t record, int index) {
  // Reverses the record numbering: -5 gives entry 3. File offsets and -1 come out negative and
  // read as 0, as does an index past the last word.
  const std::int64_t entry = kFirstModeRecord - record;
  if (entry < 0 || entry >= kCameraRingSize || index < 0 || index >= kModeCommandWords) return 0;
  return g_mode_command_words[static_cast<std::size_t>(entry)][static_cast<std::size_t>(index)];
}

bool CameraTask::PushGlide(int frames, const Vec3& eye, const Vec3& aim) {
  const int entry = write_index;
  // The entry is still in use, so its words must stay; PushCommand is called only to log the
  // refusal and return false.
  if (ring[entry].state != 0) return PushCommand(kFirstModeRecord - entry);
  // The words go in before PushCommand marks the entry pending, and the entry number is taken
  // first because PushCommand moves write_index on.
  g_mode_command_words[static_cast<std::size_t>(entry)] = GlideWords(current_slot, frames, eye, aim);
  return PushCommand(kFirstModeRecord - entry);
}

// Lets a mode change its goal repeatedly without filling the ring: a glide that is still waiting
// gets new words in place, otherwise a new one is queued.
bool RetargetOrPushGlide(CameraTask& camera, int frames, const Vec3& eye, const Vec3& aim) {
  // The entry just before write_index, wrapping from 0 to 15.
  const int newest = (camera.write_index + kCameraRingSize - 1) % kCameraRingSize;
  const CameraCommand& waiting = camera.ring[newest];
  // Only a pending entry may be rewritten, not one already taken. The record must be this entry's
  // own mode number, since a script command has no words here, and the slot must match in case
  // current_slot changed after the glide was queued.
  const bool mode_glide_waiting =
      waiting.state == 1 && waiting.record == kFirstModeRecord - newest &&
      g_mode_command_words[static_cast<std::size_t>(newest)][1] == camera.current_slot;
  if (!mode_glide_waiting) return camera.PushGlide(frames, eye, aim);
  g_mode_command_words[static_cast<std::size_t>(newest)] = GlideWords(camera.current_slot, frames, eye, aim);
  return true;
}

bool CameraTask::PushCommand(std::int64_t record) {
  CameraCommand& entry = ring[write_index];
  // Fullness is read from the entry itself: with 16 commands waiting, write_index has come round
  // to the oldest one, whose state is not yet 0.
  if (entry.state != 0) {
    platform::LogError(
        "KZ_ERROR: camera command ring full (16 commands waiting); the command at %lld is dropped",
        static_cast<long long>(record));
    return false;
  }
  entry.record = record;
  entry.state = 1;
  write_index = static_cast<std::int16_t>((write_index + 1) % kCameraRingSize);
  return true;
}

void CameraTask::SetProjection() { LoadProjection(slots[current_slot].field_of_view, GetCameraFarClip()); }

void CameraTask::UpdateViewAndProjection() {
  SetProjection();
  BuildMatrices();
}

void CameraTask::cameraCtrl() { UpdateViewAndProjection(); }

void CameraTask::gameCameraCtrl() {
  SetProjection();
  // When this does not hold, jobs, dispatch and walk bob all stand still, but projection and
  // matrices are still rebuilt from the frozen poses.
  if (IsTopStateBelow(1)) {
    for (int i = 0; i < kCameraSlotCount; ++i) {
      CameraSlot& slot = slots[i];
      // Taken before the job moves the slot, so that StepWalkBob can measure this frame's
      // movement.
      slot.previous_position = slot.position;
      slot.previous_angles[0] = slot.pitch;
      slot.previous_angles[1] = slot.yaw;
      slot.previous_angles[2] = slot.roll;
      // Dispatch comes before the job call, so a job it installs already runs in this frame.
      if (slot.job_type == kIdleJob) Dispatch(i);
      slot.job(*this, i);
      // Look points last for one run of the job; they have to be added again each frame to keep
      // their pull.
      slot.look_point_count = 0;
      StepWalkBob(i);
    }
  }
  BuildMatrices();
}

// Camera-to-world is built as translate, yaw, pitch, roll, and the view as its inverse: the same
// steps negated in reverse order. A change to one chain must be mirrored in the other.
void CameraTask::BuildMatrices() {
  KzSelectMatrixStack(kModelViewStack);
  KzPushCurrent();
  for (int i = 0; i < kCameraSlotCount; ++i) {
    CameraSlot& slot = slots[i];
    // Bob and shake enter only the matrices, not the slot's pose, so they never add up from frame
    // to frame or count as walking distance.
    const Vec3 eye = {slot.position.x, slot.position.y + slot.bob.height, slot.position.z};
    const int roll = slot.roll + slot.bob.roll_offset + (i == current_slot ? g_shake_roll : 0);
    KzLoadIdentity();
    KzTranslate(eye.x, eye.y, eye.z);
    KzRotateY(static_cast<Angle16>(slot.yaw));
    KzRotateX(static_cast<Angle16>(slot.pitch));
    // Has to run before the roll is applied, because it reads the current matrix as eye place, yaw
    // and pitch alone.
    if (i == current_slot && IsTopStateBelow(1)) AimLookAtAhead(slot);
    KzRotateZ(static_cast<Angle16>(roll));
    KzStoreMatrix(&slot.camera_to_world);
    KzLoadIdentity();
    KzRotateZ(static_cast<Angle16>(-roll));
    KzRotateX(static_cast<Angle16>(-slot.pitch));
    KzRotateY(static_cast<Angle16>(-slot.yaw));
    KzTranslate(-eye.x, -eye.y, -eye.z);
    KzStoreMatrix(&slot.view);
  }
  KzPopMatrix();
  KzSetView(slots[current_slot].view);
  const CameraSlot& current = slots[current_slot];
  // The lights get the slot's plain roll, without bob or shake.
  SetSceneLightCameraAngles(current.pitch, current.yaw, current.roll);
  UpdateSceneLights();
  ApplySceneLights();
}

// The angles beside the look-at point look from it toward a point far down
// the view line (raised by the look-ahead height); the current matrix holds
// the eye's place, yaw and pitch. The roll there stays as it is.
void CameraTask::AimLookAtAhead(CameraSlot& slot) const {
  constexpr float kAheadDistance = 1000.0f;
  Vec3 ahead{};
  KzTransformPoint(Vec3{0.0f, static_cast<float>(look_ahead_height), -kAheadDistance}, &ahead);
  CalcLookAngles(ahead, slot.look_at, &slot.look_at_angles[0], &slot.look_at_angles[1]);
}

// Runs one bob cycle at a time. The distance moved in the frame where a cycle starts fixes its
// length, and later changes of pace wait for the next cycle.
void CameraTask::StepWalkBob(int index) {
  if (index != current_slot) return;
  CameraSlot& slot = slots[index];
  CameraWalkBob& bob = slot.bob;
  if (bob.on == 0) return;
  if (bob.frames_left == 0) {
    Vec3 moved{};
    KzVec3Sub(slot.previous_position, slot.position, &moved);
    const float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
    const float v = distance / 60.0f;
    // Moving 0.08 in a frame gives v = 0.00133, a period of 0.11668 and so 87 frames with a phase
    // step of 753. From a distance of about 0.117 the 60-frame floor applies, with a step of 1092.
    // The roll wobble needs v of 0.008, a distance of 0.48.
    if (distance >= 0.08f) {
      bob.roll_wobble = v >= 0.008f ? 1 : 0;
      bob.period = v * 0.01f + 0.11666667f;
      bob.frames_left = static_cast<int>(bob.period / v);
      if (bob.frames_left < 60) bob.frames_left = 60;
      bob.phase_step = 65536 / bob.frames_left;
      bob.height = 0.0f;
      bob.phase = 0;
    } else {
      // Too slow to count as walking: everything but the on switch returns to its default, so
      // height and roll offset drop to 0.
      bob = CameraWalkBob{bob.on};
    }
  }
  if (bob.frames_left > 0) {
    // The half-turn offset makes the cycle start at height 0, reach 0.5 at phase 32768 and come
    // back to 0.
    bob.height = 0.25f * KzCos(static_cast<Angle16>(bob.phase + 32768)) + 0.25f;
    if (bob.roll_wobble != 0)
      bob.roll_offset = static_cast<int>(KzSin(static_cast<Angle16>(bob.phase)) * 128.0f);
    // The roll just set swings up to 128 units, about 0.7 degrees, to each side once per cycle.
    bob.phase += bob.phase_step;
    --bob.frames_left;
  }
  // The step was rounded down, so the phase may stop just short of 65536 (60 x 1092 = 65520);
  // running out of frames ends the cycle as well. The next frame then measures the distance
  // afresh.
  if (bob.frames_left <= 0 || bob.phase >= 65536) bob = CameraWalkBob{bob.on};
}

CameraTask* GetCameraTask() { return g_camera; }

void SetCurrentCameraModeByte(std::uint8_t value) {
  if (g_camera != nullptr)
    g_camera->slots[static_cast<std::size_t>(g_camera->current_slot)].mode_byte = value;
}

void CreateGameCameraTask(SYSTEM_TASK* list) { CreateTask<CameraTask>(list, list->prev, list, true); }

CameraTask* CreateCameraTask() { return SpawnTask<CameraTask>(false); }

void CreatePlainCameraTask(SYSTEM_TASK* list) { CreateTask<CameraTask>(list, list->prev, list, false); }

void AimCamera(const float position[3], const float target[3], int roll, float field_of_view) {
  CameraSlot* slot = CurrentSlot();
  if (slot == nullptr) return;
  slot->position = {position[0], position[1], position[2]};
  slot->look_at = {target[0], target[1], target[2]};
  slot->roll = roll;
  slot->field_of_view = field_of_view;
  // With target and position equal, the slot keeps its former pitch and yaw.
  CalcLookAngles(slot->look_at, slot->position, &slot->pitch, &slot->yaw);
  g_camera->UpdateViewAndProjection();
}

float GetCameraFocalLength() { return g_focal_length; }

// The value stays in force until it is set again, so ending a shake takes a call with 0.
void SetCameraShakeRoll(int roll) { g_shake_roll = roll; }

void SetCameraFarClip(float distance) { CameraFarClip = distance; }

float GetCameraFarClip() { return CameraFarClip; }

void SetDefaultProjection() { LoadProjection(kDefaultFieldOfView, kDefaultFarClip); }

void SetOverlayProjection(float field_of_view) {
  KzSelectMatrixStack(kProjectionStack);
  // Push and pop leave the projection stack's top untouched; only the device receives the new
  // matrix, and it keeps it until another projection is set. The model-view stack is selected
  // afterwards, whichever was selected before.
  KzPushIdentity();
  KzSetPerspective(FovAngle(field_of_view), kAspect, kNearClip, GetCameraFarClip());
  KzSetProjection(*KzGetCurrentMatrix());
  KzPopMatrix();
  KzSelectMatrixStack(kModelViewStack);
}

void RestoreCameraProjection() {
  const CameraSlot* slot = CurrentSlot();
  // Goes through the overlay path so that restoring, too, leaves the current matrix and focal
  // length alone.
  SetOverlayProjection(slot != nullptr ? slot->field_of_view : kDefaultFieldOfView);
}

void SetCameraProjectionGL() {
  const CameraSlot* slot = CurrentSlot();
  LoadProjection(slot != nullptr ? slot->field_of_view : kDefaultFieldOfView, GetCameraFarClip(),
                 ProjectionForm::kGl);
}

// The slot's own position, without the bob height that the matrices include.
Vec3 GetCameraPos() {
  const CameraSlot* slot = CurrentSlot();
  return slot != nullptr ? slot->position : Vec3{};
}

void GetCameraAngles(int* pitch, int* yaw, int* roll) {
  const CameraSlot* slot = CurrentSlot();
  *pitch = slot != nullptr ? slot->pitch : 0;
  *yaw = slot != nullptr ? slot->yaw : 0;
  *roll = slot != nullptr ? slot->roll : 0;
}

// Changes the pose only; the matrices follow when they are next built, with the frame or through
// UpdateView.
void SetCameraPos(const Vec3& position) {
  if (CameraSlot* slot = CurrentSlot()) slot->position = position;
}

void SetCameraAngles(int pitch, int yaw, int roll) {
  if (CameraSlot* slot = CurrentSlot()) {
    slot->pitch = pitch;
    slot->yaw = yaw;
    slot->roll = roll;
  }
}

// With a camera, the reference points into its slot: it is valid only while that camera lives, and
// its contents change at each rebuild.
const Matrix4& GetCameraViewMatrix() {
  const CameraSlot* slot = CurrentSlot();
  return slot != nullptr ? slot->view : g_identity;
}

const Matrix4& GetCameraToWorldMatrix() {
  const CameraSlot* slot = CurrentSlot();
  return slot != nullptr ? slot->camera_to_world : g_identity;
}

void LoadCameraViewMatrix() { KzLoadMatrixFrom(GetCameraToWorldMatrix()); }

void LoadCameraRotation() { KzLoadRotationRows(GetCameraToWorldMatrix()); }

Vec3 CameraViewPoint(const Vec3& world) { return TransformByMatrix(GetCameraViewMatrix(), world); }

int GetCameraYawDiff(const Vec3& point) {
  const CameraSlot* slot = CurrentSlot();
  if (slot == nullptr) return 0;
  Vec3 to_camera{};
  KzVec3Sub(point, slot->position, &to_camera);
  const int yaw = VecToYawPitch(to_camera.x, to_camera.y, to_camera.z).yaw;
  // The 16-bit cast wraps the difference to the short way round: yaw 100 against 65500 gives 136,
  // not -65400.
  return static_cast<std::int16_t>(slot->yaw - yaw);
}

void CalcLookAngles(const Vec3& target, const Vec3& position, int* pitch, int* yaw) {
  LookAnglesToward(target, position, pitch, yaw);
}

int AddCameraLookPoint(const Vec3& point, float weight, bool force) {
  if (g_camera == nullptr) return 0;
  // Look points belong to slot 0, whichever slot is current.
  CameraSlot& slot = g_camera->slots[0];
  if (!force) {
    Vec3 to_camera{};
    KzVec3Sub(point, slot.position, &to_camera);
    const int yaw = VecToYawPitch(to_camera.x, to_camera.y, to_camera.z).yaw;
    const int off = static_cast<std::int16_t>(slot.yaw - yaw);
    const int off_saved = static_cast<std::int16_t>(slot.saved_angles[1] - yaw);
    // An offset of exactly 9103 is already refused, while the saved-yaw limit below still accepts
    // exactly 16384.
    if (off >= kLookPointTolerance || off <= -kLookPointTolerance) return 0;
    if (off_saved > kSavedYawTolerance || off_saved < -kSavedYawTolerance) return 0;
  }
  // The list's bound holds for forced points too.
  if (slot.look_point_count >= kCameraLookPointCount) return 0;
  slot.look_points[slot.look_point_count++] = {point.x, point.y, point.z, weight};
  return 1;
}

bool IsCameraBusy() { return g_camera != nullptr && g_camera->IsBusy(); }

bool HasCameraSlotReachedFrame(int slot, int frame) {
  // Without such a slot the answer is yes, so a caller waiting on the frame does not wait forever.
  if (g_camera == nullptr || slot < 0 || slot >= kCameraSlotCount) return true;
  const CameraSlot& s = g_camera->slots[slot];
  // Frame 0 stands for the end of the slot's path move.
  const float target = frame == 0 ? static_cast<float>(s.prepared_end) : static_cast<float>(frame - 1);
  // Frames count from 1 while path time counts from 0: frame 10 is reached at time 9.
  return s.path_time >= target;
}

bool IsCameraGateOpen() { return g_camera == nullptr || g_camera->slots[0].job_ended != 0; }

void SetCameraReleaseMark() {
  if (g_camera != nullptr) g_camera->slots[0].release = 1;
}

// The view looks down -z, so a point 10 units ahead has z = -10 and depth 10; points behind the
// camera come out negative.
float CameraViewDepth(float x, float y, float z) { return -CameraViewPoint({x, y, z}).z; }

}  // namespace kwal
