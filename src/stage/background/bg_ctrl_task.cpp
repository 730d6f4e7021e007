/*
 * Draws the stage background each time the task's ctrl state runs: backdrop picture, sky, then the
 * parts of the current area, with the stage lights set around the parts. The area, its tables and
 * the light program live in the shared BGState, which also points to the live task so that the
 * free functions can reach it. Models are tested and drawn through g_access, a replaceable set of
 * functions. Parts are placed from an identity matrix, and each step that moves the matrix must
 * put it back for the next part.
 */
#include "stage/background/bg_ctrl_task.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "engine/frame_scale.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render3d/model_bounds.h"
#include "render3d/scene_lights.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/aim_view.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr std::uint32_t kNoBackgroundFlag = 0x4;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;
constexpr float kBackdropDepth = 1000.0f;

bool ModelLoaded(std::int32_t model) {
  const ModelSlot* slot = GetModelSlot(model);
  return slot != nullptr && slot->model != nullptr && IsResourceLoaded(slot->state);
}

// Fails when the slot has no model or the model has no bounds; DrawBGArea then leaves out a part
// that is drawn only when in view.
bool ModelSphere(std::int32_t model, Vec3* centre, float* radius) {
  const ModelSlot* slot = GetModelSlot(model);
  return slot != nullptr && slot->model != nullptr && GetModelBounds(slot->model, centre, radius);
}

BGModelAccess g_access = DefaultBGModelAccess();

// One row for each sky kind. The height is added to the camera's y, and angles count 65536 to a
// turn.
struct SkyRow {
  std::int32_t model;
  std::int32_t second_model;  // -1: none
  float height;
  std::int32_t speed;
  std::int32_t start_angle;
};

constexpr SkyRow kSkyRows[kBGSkyKindCount] = {
    {2375, 2369, 0.0f, 0, 0}, {2375, 2369, -300.0f, 0, 0},  {2649, -1, 0.0f, 0, 0},
    {2704, -1, 0.0f, 0, 0},   {2375, 2369, 0.0f, 0, 32768}, {2862, 2856, 0.0f, 0, 0},
    {2360, 2355, 0.0f, 0, 0},
};

void Draw(std::int32_t model) { g_access.draw(model); }

void TranslateTo(const Vec3& p) { KzTranslate(p.x, p.y, p.z); }

// The grid of 16 animated copies some parts carry, each from the identity.
void DrawGridCopies(float dx, float dy, float dz) {
  // Steps through models 2909 to 3027, one a frame: frame 240 gives 240 % 119 = 2, so model 2911.
  // All 16 copies show the same one.
  const auto model = static_cast<std::int32_t>(2909 + GlobalFrameCount % 119);
  for (float x : {327.69f, 382.69f, 437.69f, 492.69f}) {
    for (float z : {-144.55f, -199.55f, -254.55f, -309.55f}) {
      KzLoadIdentity();
      KzTranslate(x + dx, 114.77f + dy, z + dz);
      Draw(model);
    }
  }
}

// The models drawn before some parts. The grid copies leave the matrix
// where the part was placed.
void DrawPartExtras(std::int16_t part_model, const Matrix4& placed) {
  // The extras are drawn with the part's own matrix, so they follow its offset. They are not
  // tested for being loaded; only the part itself was.
  switch (part_model) {
    case 4:
      Draw(GetStagePosition().variant == 1 ? 2737 : 2740);
      break;
    case 2776:
      DrawGridCopies(0, 0, 0);
      // The copies leave the matrix at the last grid place, and the part itself is drawn next, so
      // its placement must come back first.
      KzLoadMatrixFrom(placed);
      break;
    case 2873:
      DrawGridCopies(-407.825f, -120.0f, 202.119f);
      KzLoadMatrixFrom(placed);
      break;
    case 2787:
      Draw(2788);
      Draw(2789);
      break;
    case 2793:
      Draw(2819);
      break;
    case 2794:
      for (std::int32_t model : {2818, 2816, 2785, 2786}) Draw(model);
      break;
    case 2869:
      Draw(2870);
      Draw(2871);
      break;
    case 2883:
      Draw(2884);
      break;
    default:
      break;
  }
}

// Row 0 means no offset, so the table's first row is never read. The bad flag tells that case from
// a row past the end, since both return null.
const BGOffset* OffsetRow(const BGStageTables& tables, std::uint8_t row, bool* bad) {
  *bad = false;
  if (row == 0) return nullptr;
  if (row >= tables.offsets.size()) {
    *bad = true;
    return nullptr;
  }
  return &tables.offsets[row];
}

bool IsLampStage(int stage) { return stage == 4 || stage == 16 || stage == 17; }

constexpr int kWarningLight = 3;

void WarningLight(std::int32_t program, std::int32_t frames) {
  SetLightEnableFlag(kWarningLight, true);
  SetLightType(kWarningLight, kLightSpot);
  if (program == 1) {
    SetLightPosition(kWarningLight, 0, 15, 0);
  } else {
    SetLightPosition(kWarningLight, -2452.5f, 15, 2122);
  }
  // Adds 1024 units a frame, a full turn in 64 frames: frame 65 gives 66560, which the mask folds
  // to 1024. The unsigned product wraps without undefined behaviour however large the frame count
  // grows.
  SetLightDirectionAngles(static_cast<std::int32_t>(static_cast<std::uint32_t>(frames) * 1024u & 0xFFFFu), 0,
                          kWarningLight);
  SetLightDiffuse(kWarningLight, 2.0f, 0, 0);
  SetLightSpecular(kWarningLight, 0, 0, 0);
  SetLightAmbient(kWarningLight, 0.12f, 0, 0);
  SetLightRange(kWarningLight, 1000.0f, 1, 0, 0);
  SetLightSpot(kWarningLight, 3.16f, 3.15f);
  ApplySceneLight(kWarningLight);
}

// Switching off changes only the enable flag; the remaining settings are written again at the next
// switch on.
void FlashLight(int index, bool on, std::int32_t y_angle, std::int32_t x_angle) {
  SetLightEnableFlag(index, on);
  if (on) {
    SetLightType(index, kLightDirectional);
    SetLightDiffuse(index, 2.0f, 2.0f, 2.0f);
    SetLightSpecular(index, 0, 0, 0);
    SetLightAmbient(index, 0, 0, 0);
    SetLightDirectionAngles(y_angle, x_angle, index);
  }
  ApplySceneLight(index);
}

constexpr float kLampDrop = 11.0494f;
// Radians in one angle unit, with 65536 units to a turn.
constexpr float kTurn = 6.28318530718f / 65536.0f;

// A lamp's light hangs below the pivot along the pendulum and points along
// it.
void LampLight(int index, const BGLamp* lamp, std::int32_t frames) {
  // With no lamp for this light it must be switched off, or it would stay where the last lamp left
  // it.
  if (lamp == nullptr) {
    SetLightEnableFlag(index, false);
    ApplySceneLight(index);
    return;
  }
  // The swing repeats every 81 frames, because 81 * 809 = 65529 is just short of a full turn. The
  // phase shifts lamps against each other, and the mask keeps the sum within one turn.
  const auto arg = static_cast<float>(((frames % 81) * 809 + lamp->phase) & 0xFFFF) * kTurn;
  const float s = std::sin(arg);
  const float c = std::cos(arg);
  // One axis takes the sine and the other the cosine, so they swing a quarter cycle apart;
  // sine_first swaps them. The swing sizes are in angle units, hence the factor kTurn.
  const float about_z = static_cast<float>(lamp->swing_z) * (lamp->sine_first != 0 ? c : s) * kTurn;
  const float about_x = static_cast<float>(lamp->swing_x) * (lamp->sine_first != 0 ? s : c) * kTurn;
  // (0, -1, 0) turned about Z, then about X.
  const float x1 = std::sin(about_z);
  const float y1 = -std::cos(about_z);
  const Vec3 down{x1, y1 * std::cos(about_x), y1 * std::sin(about_x)};
  SetLightEnableFlag(index, true);
  SetLightType(index, kLightSpot);
  SetLightPosition(index, lamp->pivot[0] + down.x * kLampDrop, lamp->pivot[1] + down.y * kLampDrop,
                   lamp->pivot[2] + down.z * kLampDrop);
  // Turns the direction back into angle units. A lamp hanging straight down has down.y = -1, so
  // asin(1) gives a quarter turn, 16384. The mask folds negative angles into 0 to 65535.
  const auto x_angle = static_cast<std::int32_t>(std::asin(-down.y) / kTurn) & 0xFFFF;
  const auto y_angle = static_cast<std::int32_t>(std::atan2(down.x, down.z) / kTurn) & 0xFFFF;
  SetLightDirectionAngles(y_angle, x_angle, index);
  SetLightDiffuse(index, 2.0f, 2.0f, 2.0f);
  SetLightSpecular(index, 0, 0, 0);
  SetLightAmbient(index, 0, 0, 0);
  SetLightRange(index, 500.0f, 1, 0, 0);
  SetLightSpot(index, 0.76f, 0.79f);
  ApplySceneLight(index);
}

void FlashingLights(std::int32_t program, std::int32_t frames) {
  const std::int32_t cycle = ScaleFrames50Hz(100);
  // The test guards the remainder against a zero cycle.
  const std::int32_t f = cycle > 0 ? frames % cycle : 0;
  // Two flashes in each cycle. If the scaling leaves the counts unchanged, the lights are on in
  // frames 0 to 4 and 11 to 14 out of 100.
  const bool on = f < ScaleFrames50Hz(5) || (f > ScaleFrames50Hz(10) && f < ScaleFrames50Hz(15));
  FlashLight(1, on, 0x4B00, 0x4C00);
  FlashLight(2, on, 0x3500, 0x4C00);
  const BGLamp* best = nullptr;
  const BGLamp* second = nullptr;
  float best_distance = 1000.0f;
  const Vec3 camera = GetCameraPos();
  for (const BGLamp& lamp : BGLampsOfProgram(program)) {
    const Vec3 pivot{lamp.pivot[0], lamp.pivot[1], lamp.pivot[2]};
    const int heading = GetCameraYawDiff(pivot) & 0xFFFF;
    // Keeps yaw differences within about 50 degrees of zero, as 9103 / 65536 of a turn is 50
    // degrees. The mask puts negative differences at the top of the range: -1000 becomes 64536 and
    // passes.
    if (heading >= 9103 && heading <= 56433) continue;
    const float dx = pivot.x - camera.x;
    const float dz = pivot.z - camera.z;
    // Height is ignored: the distance is measured on the ground plane, and lamps more than 1000
    // units away are left out.
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance > best_distance) continue;
    best_distance = distance;
    second = best;
    best = &lamp;
  }
  LampLight(3, best, frames);
  LampLight(0, second, frames);
}

}  // namespace

BGModelAccess DefaultBGModelAccess() { return {&ModelLoaded, &ModelSphere, &IsSphereInView, &DrawModel}; }

// Replaces the access for all background drawing. Every function must be set, since they are
// called without a null test.
void SetBGModelAccess(const BGModelAccess& access) { g_access = access; }

BGCtrlTask::BGCtrlTask() {
  BGState& state = GetBGState();
  state.area = 0;
  ResetBGLight();
  if (GetCurrentScene() == kSceneTitle) {
    SetTitleBGParts();
  } else {
    SetBGArea(GetStageNumber());
  }
  // Registers the task for the free backdrop functions, which do nothing without it.
  state.task = this;
  AcquireGameSheet();
  AddState(this, &BGCtrlTask::ctrl, 0, "&BGCtrlTask::ctrl", this);
}

BGCtrlTask::~BGCtrlTask() {
  DropGameSheet();
  // A newer task may have registered itself already, so the pointer is cleared only if it is still
  // this one.
  if (GetBGState().task == this) GetBGState().task = nullptr;
}

// Without a slide both pictures become equal, which also ends a slide in progress. A new picture
// during a slide makes the incoming one the old picture and starts again from the right edge.
void BGCtrlTask::SetBackdrop(std::int32_t picture, bool slide) {
  if (!slide) {
    backdrop_ = picture;
    previous_backdrop_ = picture;
    return;
  }
  // Asking again for the picture already shown or sliding in must not restart the slide.
  if (picture == backdrop_) return;
  previous_backdrop_ = backdrop_;
  backdrop_ = picture;
  slide_ = 0;
}

void BGCtrlTask::DrawBackdrop() {
  if (backdrop_ != previous_backdrop_) {
    ++slide_;
    // Equal pictures mark the end of a slide, so the new picture is drawn at x = 0 from this frame
    // on.
    if (slide_ >= FrameRate) previous_backdrop_ = backdrop_;
  }
  if (backdrop_ == previous_backdrop_) {
    DrawGameSheetPicture(backdrop_, 0, 0, kBackdropDepth, kScreenWidth, kScreenHeight);
    return;
  }
  DrawGameSheetPicture(previous_backdrop_, 0, 0, kBackdropDepth, kScreenWidth, kScreenHeight);
  // The new picture moves in over the old one from the right. With a FrameRate of 60 and slide_ at
  // 30, x is 640 - 640 / 60 * 30 = 320.
  const float x = kScreenWidth - kScreenWidth / static_cast<float>(FrameRate) * static_cast<float>(slide_);
  DrawGameSheetPicture(backdrop_, x, 0, kBackdropDepth, kScreenWidth, kScreenHeight);
}

void BGCtrlTask::DrawSky() {
  if (sky_kind_ < 0 || sky_kind_ >= kBGSkyKindCount) return;
  const SkyRow& row = kSkyRows[sky_kind_];
  // Comes before the display test, and previous_sky_kind_ is updated only after drawing, so a kind
  // chosen while the sky is hidden still begins at its start angle.
  if (sky_kind_ != previous_sky_kind_) sky_angle_ = row.start_angle;
  if (sky_display_ == 0) return;
  const bool running = IsTopStateBelow(1);
  // A pause stops the angle but not the rotation, so the sky holds its position instead of jumping
  // back.
  const auto turn = [&](std::int32_t step) {
    if (running) sky_angle_ += step;
    KzRotateY(static_cast<Angle16>(sky_angle_));
  };
  const Vec3 camera = GetCameraPos();
  KzLoadIdentity();
  switch (sky_kind_) {
    case 4:
      KzRotateY(32768);
      [[fallthrough]];
    case 0:
    case 1:
      // These two are drawn before the camera translation and so stay fixed in the world, while
      // the models after it travel with the camera.
      if (sky_kind_ != 1) {
        Draw(2365);
        Draw(2366);
      }
      KzTranslate(camera.x, camera.y + row.height, camera.z);
      Draw(2370);
      // Model 2370 is drawn before the turn and stands still; the two after it rotate.
      turn(3);
      Draw(2375);
      Draw(2371);
      break;
    case 2:
    case 3:
      if (sky_kind_ == 2) {
        KzTranslate(-425.0f, -248.552f, 876.0f);
      } else {
        KzTranslate(-1837.64f, -248.552f, 1052.58f);
      }
      turn(4);
      Draw(sky_kind_ == 2 ? 2650 : 2705);
      // Raises the second model to y = 1000, since -248.552 + 1248.552 = 1000.
      KzTranslate(0, 1248.552f, 0);
      Draw(row.model);
      break;
    case 5:
      for (std::int32_t model : {2860, 2849, 2850}) Draw(model);
      TranslateTo(camera);
      for (std::int32_t model : {2857, 2859, 2862}) Draw(model);
      Draw(GlobalFrameCount % 5 == 0 ? 2863 : 2864);
      Draw(2858);
      break;
    default:
      // Only kind 6 gets here, because the range test at the top removes all kinds without a row.
      Draw(2359);
      TranslateTo(camera);
      Draw(2356);
      Draw(2358);
      turn(4);
      Draw(2360);
      Draw(2357);
      break;
  }
  if (row.second_model >= 0) {
    // Starts afresh and uses the fixed start angle, so this model follows the camera without
    // sharing the running turn.
    KzLoadIdentity();
    KzTranslate(camera.x, camera.y + row.height, camera.z);
    KzRotateY(static_cast<Angle16>(row.start_angle));
    Draw(row.second_model);
  }
  previous_sky_kind_ = sky_kind_;
}

void BGCtrlTask::ctrl() {
  if ((GameFlags & kNoBackgroundFlag) != 0) return;
  // The backdrop needs no stage tables, so it is drawn before they are tested.
  if (backdrop_on_ != 0) DrawBackdrop();
  if (GetBGState().tables == nullptr) return;
  DrawSky();
  // The lights must be set before the parts are drawn and restored after them; the sky is drawn
  // before this step.
  BGLightPreStep();
  DrawBGArea();
  BGLightPostStep();
}

void DrawBGArea() {
  const BGState& state = GetBGState();
  KzLoadIdentity();
  if (state.tables == nullptr) return;
  const BGStageTables& tables = *state.tables;
  if (state.area < 0 || static_cast<std::size_t>(state.area) >= tables.areas.size()) return;
  const BGAreaList& list = tables.areas[static_cast<std::size_t>(state.area)];
  // A list ends at -1 or, when full, at kBGAreaMaxParts.
  for (int i = 0; i < kBGAreaMaxParts && list[static_cast<std::size_t>(i)] != -1; ++i) {
    const std::int16_t index = list[static_cast<std::size_t>(i)];
    if (index < 0 || static_cast<std::size_t>(index) >= tables.parts.size()) {
      platform::LogWarning("background: area %d names part %d, which the stage has not; skipped", state.area,
                           index);
      continue;
    }
    const BGPart& part = tables.parts[static_cast<std::size_t>(index)];
    if (!g_access.loaded(part.model)) continue;
    bool bad_row = false;
    const BGOffset* offset = OffsetRow(tables, part.offset_row, &bad_row);
    if (bad_row) {
      platform::LogWarning("background: part %d names offset row %d, which the stage has not; skipped", index,
                           part.offset_row);
      continue;
    }
    if (part.mode == kBGPartWhenInView) {
      Vec3 centre{};
      float radius = 0;
      if (!g_access.sphere(part.model, &centre, &radius)) continue;
      // The model's bounds do not include the part's offset, so the sphere moves with it before
      // the view test.
      if (offset != nullptr) centre = {centre.x + offset->x, centre.y + offset->y, centre.z + offset->z};
      if (!g_access.in_view(centre.x, centre.y, centre.z, radius)) continue;
    } else if (part.mode != kBGPartAlways) {
      continue;
    }
    if (offset != nullptr) KzTranslate(offset->x, offset->y, offset->z);
    Matrix4 placed{};
    KzGetMatrix(&placed);
    DrawPartExtras(part.model, placed);
    Draw(part.model);
    // Without an offset the matrix is still the identity here, because DrawPartExtras restores
    // what it moved.
    if (offset != nullptr) KzLoadIdentity();
  }
}

void BGLightPreStep() {
  BGState& state = GetBGState();
  if (state.light_switch == 0 || !IsLampStage(GetStageNumber())) return;
  const std::int32_t program = state.light_program;
  if (program == 1 || program == 2) {
    WarningLight(program, state.light_frames);
  } else if (program == 4 || program == 10) {
    // The remaining programs from 1 to 13 change no light here; only their frame count advances.
    FlashingLights(program, state.light_frames);
  } else if (program < 1 || program > 13) {
    BackupSceneLights();
  }
  if (IsTopStateBelow(1)) ++state.light_frames;
}

void BGLightPostStep() {
  const BGState& state = GetBGState();
  if (state.light_switch == 0 || !IsLampStage(GetStageNumber())) return;
  // Must keep the same conditions as the backup in BGLightPreStep, so that each restore has a
  // backup from the same frame.
  if (state.light_program < 1 || state.light_program > 13) RestoreSceneLights();
}

// The list must not be null, because its prev is read here.
BGCtrlTask* CreateBGCtrlTask(SYSTEM_TASK* list) { return CreateTask<BGCtrlTask>(list, list->prev, list); }

void CreateBGCtrlTaskIn(SYSTEM_TASK* list) { static_cast<void>(CreateBGCtrlTask(list)); }

// With no live task the request is dropped, not kept for the next task.
void EnableBGBackdrop(std::uint8_t on) {
  if (BGCtrlTask* task = GetBGState().task) task->set_backdrop(on);
}

void SetBGBackdrop(std::int32_t picture, bool slide) {
  if (BGCtrlTask* task = GetBGState().task) task->SetBackdrop(picture, slide);
}

std::int32_t GetBGBackdrop() {
  const BGCtrlTask* task = GetBGState().task;
  return task != nullptr ? task->backdrop() : 0;
}

}  // namespace kwal
