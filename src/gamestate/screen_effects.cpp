/*
 * Holds the current depth of field and grey-scale colour and moves them over time. The Set calls
 * write values at once, the Start calls write the first values with a step and a frame count, and
 * StepScreenEffects adds the steps until the counts reach 0. They all share g_effects.
 */
#include "gamestate/screen_effects.h"

namespace kwal {

namespace {

ScreenEffects g_effects = {};
ScreenViewResetHook g_view_reset_hook = nullptr;

}  // namespace

ScreenEffects& GetScreenEffects() { return g_effects; }

void SetDepthOfField(float near_value, float far_value) {
  g_effects.dof_near = near_value;
  g_effects.dof_far = far_value;
}

void StartDepthOfFieldChange(float near_from, float near_to, float far_from, float far_to, int frames) {
  // A zero frame count would divide by zero; it reaches the end in one step.
  if (frames < 1) frames = 1;
  g_effects.dof_near = near_from;
  g_effects.dof_far = far_from;
  // From 10 to 20 in 4 frames the step is 2.5, so four calls of StepScreenEffects reach 20.
  g_effects.dof_near_step = (near_to - near_from) / static_cast<float>(frames);
  g_effects.dof_far_step = (far_to - far_from) / static_cast<float>(frames);
  g_effects.dof_frames = frames;
}

void SetGreyScaleColour(float red, float green, float blue, float weight) {
  g_effects.grey[0] = red;
  g_effects.grey[1] = green;
  g_effects.grey[2] = blue;
  g_effects.grey[3] = weight;
}

void StartGreyScaleColourChange(std::span<const float, 8> values, int frames) {
  if (frames < 1) frames = 1;
  for (int i = 0; i < 4; ++i) {
    // The four start components come first, so values[i + 4] is the end value for values[i].
    g_effects.grey[i] = values[i];
    g_effects.grey_step[i] = (values[i + 4] - values[i]) / static_cast<float>(frames);
  }
  g_effects.grey_frames = frames;
}

void StepScreenEffects() {
  // The two countdowns are independent, so one change can end while the other goes on.
  if (g_effects.dof_frames > 0) {
    --g_effects.dof_frames;
    g_effects.dof_near += g_effects.dof_near_step;
    g_effects.dof_far += g_effects.dof_far_step;
  }
  if (g_effects.grey_frames > 0) {
    --g_effects.grey_frames;
    for (int i = 0; i < 4; ++i) g_effects.grey[i] += g_effects.grey_step[i];
  }
}

void ResetScreenEffects() {
  g_effects = {};
  g_effects.grey[0] = g_effects.grey[1] = g_effects.grey[2] = 1.0f;
}

void SetScreenViewResetHook(ScreenViewResetHook hook) { g_view_reset_hook = hook; }

void ResetScreenView() {
  ResetScreenEffects();
  // Runs after the reset, so effect values that the hook sets are kept.
  if (g_view_reset_hook != nullptr) g_view_reset_hook();
}

}  // namespace kwal
