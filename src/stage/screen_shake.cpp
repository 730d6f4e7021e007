#include "stage/screen_shake.h"

#include "app/pause/game_state_stack.h"
#include "engine/angle_math.h"
#include "gamestate/stage_number.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

// The stage whose camera keeps still under a quake.
constexpr int kStillStage = 70;
// A turn of 6144 per frame gives a rumble of about six swings a second; a
// quarter pixel per level keeps the strongest boss quake (40) near ten pixels.
constexpr int kTurnPerFrame = 6144;
constexpr float kPixelsPerLevel = 0.25f;

float g_offset_x = 0.0f;
float g_offset_y = 0.0f;

}  // namespace

float ScreenShakeOffsetForLevel(int level) {
  if (level < 2) return 0.0f;
  const int remaining = level - 1;
  return KzSin(static_cast<Angle16>(kTurnPerFrame * remaining)) * static_cast<float>(remaining) *
         kPixelsPerLevel;
}

void StepScreenShake() {
  g_offset_x = 0.0f;
  g_offset_y = 0.0f;
  // Stopped play (the pause, the quit dialog, anything open) holds still.
  if (!IsTopStateBelow(1) || GetStageNumber() == kStillStage) return;
  g_offset_y = ScreenShakeOffsetForLevel(GetStagePlayGlobals().quake_level);
}

void ResetScreenShake() {
  g_offset_x = 0.0f;
  g_offset_y = 0.0f;
  GetStagePlayGlobals().quake_level = 0;
}

void GetScreenShakeOffset(float* x, float* y) {
  *x = g_offset_x;
  *y = g_offset_y;
}

}  // namespace kwal
