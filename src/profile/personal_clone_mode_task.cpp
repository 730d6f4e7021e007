#include "profile/personal_clone_mode_task.h"

#include "engine/task_state.h"
#include "render2d/menu_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr std::uint32_t kDimColour = 0x80000000;
constexpr float kDimDepth = 0.0001f;

}  // namespace

PersonalCloneModeTask::PersonalCloneModeTask() {
  AcquireSystemSheet();
  AcquireMenuSheet();
  AddState(this, &PersonalCloneModeTask::Ctrl, 0, "&PersonalCloneModeTask::Ctrl", this);
}

PersonalCloneModeTask::~PersonalCloneModeTask() {
  ReleaseMenuSheet();
  ReleaseSystemSheet();
}

// The step is tested before it is taken, so a fade runs 20 steps and ends,
// clamped to exactly 1 or 0, on the frame after it first got there.
void PersonalCloneModeTask::StepFade() {
  if (fading == 0) return;
  if (fadeIn != 0) {
    if (fadeAlpha < 1.0f) {
      fadeAlpha = static_cast<float>(static_cast<double>(fadeAlpha) + static_cast<double>(kScreenFadeStep));
      return;
    }
    fadeAlpha = 1.0f;
    fading = 0;
    return;
  }
  if (fadeAlpha > 0.0f) {
    fadeAlpha = static_cast<float>(static_cast<double>(fadeAlpha) - static_cast<double>(kScreenFadeStep));
    return;
  }
  fadeAlpha = 0.0f;
  fading = 0;
  if (deactivateOnFadeOut != 0) active = 0;
}

void PersonalCloneModeTask::Ctrl() {
  StepFade();
  const std::int32_t before = subState;
  Exec();
  subStateFrames = subState == before ? subStateFrames + 1 : 0;
}

// A screen closed before its first turn has run no state yet: its base
// state takes the closing step.
void PersonalCloneModeTask::Close(PersonalCloneModeTask* screen) {
  if (screen == nullptr) return;
  if (screen->task_node.current_state != nullptr) {
    SetState(screen, &PersonalCloneModeTask::Closing, screen);
  } else {
    SetStateByName(screen, &PersonalCloneModeTask::Closing, "&PersonalCloneModeTask::Ctrl", screen);
  }
}

void PersonalCloneModeTask::Closing() {
  OnClose();
  KillSelf();
}

void DrawDimOverlay() { DrawSystemMaskRect(kDimColour, 0.0f, 0.0f, kDimDepth, 640.0f, 480.0f); }

}  // namespace kwal
