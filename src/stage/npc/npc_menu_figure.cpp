/*
 * Runs an animated character on a menu screen through a single state, Ctrl, which advances the
 * motion clock, calls the virtual DrawFigure while the figure is visible, and picks the next
 * motion when the current one ends. The constructor loads the banks before it sets up the model
 * and registers that state. The setters only change fields that Ctrl and DrawFigure read on their
 * next run.
 */
#include "stage/npc/npc_menu_figure.h"

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "engine/direction_angles.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "gamestate/model_ids.h"
#include "render2d/preview_lights.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

constexpr std::int32_t kFemaleBodyShown = 50;  // body 49 is shown as 50 in the menus
constexpr std::int32_t kCharacterOnFirstSlot = 14;
constexpr float kOneDegree = 182.04445f;

// Both gates have to be non-zero; if either is zero, the motion clock stands still while drawing
// goes on.
bool TimeSlowLetsClocksRun() { return TimeSlowGate() != 0 && TimeSlowGate2() != 0; }

// The menu screens' two lights: a warm key light and a dim fill.
void SetUpFigureLights() {
  InitSceneLights();
  SetLightEnableFlag(0, true);
  SetLightType(0, kLightDirectional);
  SetLightDirectionAngles(0x3E00, 0x3A01, 0);
  SetLightDiffuse(0, 0.5f, 0.5f, 0.4f);
  SetLightEnableFlag(2, true);
  SetLightType(2, kLightDirectional);
  SetLightDirectionAngles(0x1100, 0x6100, 2);
  SetLightDiffuse(2, 0.2f, 0.2f, 0.2f);
  ApplySceneLights();
}

}  // namespace

NpcMenuDispTask::NpcMenuDispTask(const NpcMenuPreset& from) : preset(from) {
  RequestK3DBodyLoad(preset.model_set);
  RequestMdlBankLoad(preset.model_bank);
  RequestMotBankLoad(preset.motion_bank);
  RequestCpBankLoad(kFigureCameraPathBank);
  // The queue is drained here because SetupModel and ApplyMotion below need the requested body and
  // motion data.
  DrainLoadQueue();
  // Only the shown index changes; preset.model_set keeps 49. IsFemaleFigure accepts both numbers,
  // so the motion choice stays the same.
  model_set_index = static_cast<std::int16_t>(preset.model_set == 49 ? kFemaleBodyShown : preset.model_set);
  channels[0].motion = preset.first_motion;
  static_cast<void>(SetupModel(1.0f));
  ApplyMotion(preset.first_motion, kFigureStartFrame, 0);
  flags &= ~kMotRootMotionXZ;
  SetUpFigureLights();
  AddState(this, &NpcMenuDispTask::Ctrl, 0, "&NpcMenuDispTask::Ctrl", this);
}

NpcMenuDispTask::~NpcMenuDispTask() = default;

void NpcMenuDispTask::Ctrl() {
  if (TimeSlowLetsClocksRun()) channels[0].time += channels[0].speed / MotionFrameUnit;
  if (visible != 0) DrawFigure();
  // Tested after the drawing, so the pose at the motion's end is drawn before another motion
  // starts. A hidden figure gets here too and keeps changing motions.
  if (IsMotionEnded()) PlayIdleOrFidget();
}

void NpcMenuDispTask::PlayIdleOrFidget() {
  const std::int32_t idle = FigureIdleMotion(model_set_index);
  if (fidget != 0) {
    // Fidgets alternate with the idle motion: a fidget starts only when idle has just ended, and
    // any other motion leads back to idle.
    if (channels[0].motion == idle) {
      // Masking with 3 gives 0 to 3, the four fidget entries. Drawing again on a match keeps the
      // same fidget from coming twice running; the initial last_fidget of -1 matches none.
      std::int32_t r = StdRand() & 3;
      while (r == last_fidget) r = StdRand() & 3;
      last_fidget = r;
      PlayMotion(FigureFidgetMotions(model_set_index)[static_cast<std::size_t>(r)], 0.0f);
    } else {
      PlayMotion(idle, 0.0f);
    }
    return;
  }
  // At -1 nothing follows the ended motion. ReturnToIdle sets 1, and the 0 stored below still
  // passes this test, so idle then restarts whenever it ends, until SetFidget puts -1 back.
  if (return_to_idle >= 0) {
    PlayMotion(idle, 0.0f);
    return_to_idle = 0;
  }
}

void NpcMenuDispTask::PlayMotion(std::int32_t motion, float frame) {
  MotionStart(motion, this);
  // Written after MotionStart so that the requested frame is the one that stands.
  channels[0].time = frame;
}

bool NpcMenuDispTask::IsMotionEnded() const {
  return channels[0].time >= static_cast<float>(GetMotionInfo(channels[0].motion).length);
}

void NpcMenuDispTask::Kill() {
  if (visible != 0) visible = 0;
  SetStateByName(this, KillSelfThunk, "&NpcMenuDispTask::Ctrl");
}

// The caller must have pushed the matrix stack, since the bone's matrix replaces the current one
// here.
void NpcMenuDispTask::DrawCharacterModel() {
  if (character == 0 || !bone_slots) return;
  const int slot = character == kCharacterOnFirstSlot ? 1 : 2;
  KzLoadMatrixFrom(bone_slots[slot].world_matrix);
  // 0xBFFF is 49,151 of 65,536 units, about 270 degrees.
  RotateZYX(static_cast<Angle16>(0xBFFF), 0, static_cast<Angle16>(0xBFFF));
  const std::int32_t model = GetCharacterModelId(character);
  if (model < 0) return;
  if (IsFemale()) KzTranslate(0.0f, -0.2f, 0.0f);
  DrawModel(model);
}

void NpcMenuDispTask::DrawFigure() {
  KzPushCurrent();
  LoadCameraViewMatrix();
  PushSceneLights();
  if (preview_light != 0) {
    SetPreviewAmbient(1.0f, 0.25f, 0.25f, 0.25f);
    // Colour (0.45, 0.45, 0.4), coming from the right, a little from above
    // and from in front.
    SetPreviewLight(0.45f, 0.45f, 0.4f, 1.0f, -1.0f, -0.25f, 0.25f);
  }
  if (motion_draw != 0) {
    // The pose is applied again for each drawing because Ctrl keeps moving the clock; without this
    // the figure would not stay at the held frame.
    if (held_pose_frame >= 0) ApplyMotion(channels[0].motion, static_cast<float>(held_pose_frame), 0);
    StepMotion();
  } else {
    // The object's own place in the world, as StepMotion draws it.
    KzLoadIdentity();
    KzTranslate(position.x, position.y, position.z);
    if (spin != 0) angle_y = static_cast<std::int32_t>(static_cast<float>(angle_y) + kOneDegree);
    RotateZYX(static_cast<Angle16>(angle_x), static_cast<Angle16>(angle_y), static_cast<Angle16>(angle_z));
    Disp();
  }
  DrawCharacterModel();
  PopSceneLights();
  KzPopMatrix();
}

NpcMenuDispTask* CreateNpcMenuDispTask(const NpcMenuPreset& preset) {
  return SpawnTask<NpcMenuDispTask>(preset);
}

NpcMenuDispTask* CreateNpcMenuDispTask(int preset_index) {
  const NpcMenuPreset* preset = GetNpcMenuPreset(preset_index);
  return preset != nullptr ? CreateNpcMenuDispTask(*preset) : nullptr;
}

}  // namespace kwal
