/*
 * Runs a short-lived card: Ctrl grows it and lowers its alpha until the task ends itself, and Disp
 * draws it from those fields. Disp does not ask the time-slow gate, so a held card stays on screen
 * unchanged.
 */
#include "world/effects/blood_splash_task.h"

#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "stage/camera/camera_task.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

// The blend word of a card drawn faded.
constexpr std::uint32_t kFadeBlend = 6400;

float Divisor() { return TimeScale > 0.0f ? TimeScale : 1.0f; }

}  // namespace

bloodSplashTask::bloodSplashTask(const Vec3& at)
    : position(at), angle_z((NextRandom() % 256) * 256), scale(0.2f + NextRandomFloat() * 0.2f) {
  AddState(this, &bloodSplashTask::Ctrl, 0x10001, "&bloodSplashTask::Ctrl", this);
  AddState(this, &bloodSplashTask::Disp, 4, "&bloodSplashTask::Disp", this);
}

void bloodSplashTask::Ctrl() {
  if (TimeSlowGate() == 0) return;
  // A larger time factor means smaller steps and a longer life: at 2 the alpha loses 0.1 a call.
  alpha -= 0.2f / Divisor();
  if (alpha <= 0.0f) {
    KillSelf();
    return;
  }
  scale += 0.08f / Divisor();
}

void bloodSplashTask::Disp() {
  KzLoadIdentity();
  KzTranslate(position.x, position.y, position.z);
  // Placed between the move and the roll, so that the card turns to the camera about its own
  // centre and then rolls in its own plane.
  LoadCameraRotation();
  KzRotateZ(static_cast<Angle16>(angle_z));
  KzScale(scale, scale, scale);
  if (IsOpaque()) {
    DrawModel(kBloodSplashModel);
  } else {
    DrawModelAlpha(kBloodSplashModel, alpha, kFadeBlend);
  }
}

bloodSplashTask* CreateBloodSplash(const Vec3& position) { return SpawnTask<bloodSplashTask>(position); }

}  // namespace kwal
