#pragma once
// Depth-of-field and grey-scale parameters set by the event script, with
// their timed changes, and the reset of the view at scene changes. The values
// are kept for the script; no drawing reads them.

#include <span>

namespace kwal {

struct ScreenEffects {
  float dof_near;
  float dof_far;
  float dof_near_step;
  float dof_far_step;
  int dof_frames;  // frames left of a running change; 0 when none runs
  float grey[4];   // red, green, blue, weight
  float grey_step[4];
  int grey_frames;
};

ScreenEffects& GetScreenEffects();

void SetDepthOfField(float near_value, float far_value);
// Starts at the "from" values and reaches the "to" values after `frames`
// steps; fewer than one frame counts as one.
void StartDepthOfFieldChange(float near_from, float near_to, float far_from, float far_to, int frames);
void SetGreyScaleColour(float red, float green, float blue, float weight);
// `values`: start red, green, blue, weight, then the end values.
void StartGreyScaleColourChange(std::span<const float, 8> values, int frames);
// Once per game frame: each running change takes one step.
void StepScreenEffects();

// Depth of field (0, 0), grey-scale colour (1, 1, 1) with weight 0, no change
// running.
void ResetScreenEffects();

// The 640 x 480 virtual screen, screen offset and viewport belong to the
// render layers; they install their reset here.
using ScreenViewResetHook = void (*)();
void SetScreenViewResetHook(ScreenViewResetHook hook);

// The screen effects, then the installed view reset.
void ResetScreenView();

}  // namespace kwal
