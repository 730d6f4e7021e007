// STAND-IN: see stage_standins.h.
#include "stage/stage_standins.h"

#include "engine/projection.h"
#include "engine/standin_trace.h"

namespace kwal {
namespace {

constexpr int kNotPlaying = 9;
constexpr std::int32_t kSubtitleArrayCapacity = 128;

int g_side_play_state[2] = {kNotPlaying, kNotPlaying};
PtrArray g_subtitles;
void* g_subtitle_slots[kSubtitleArrayCapacity];

bool IsSide(int side) { return side == 0 || side == 1; }

}  // namespace

void SetCameraFarClip(float distance) {
  NoteStandInCall("SetCameraFarClip");
  CameraFarClip = distance;
}

void ApplyCameraProjection() { NoteStandInCall("ApplyCameraProjection"); }

void ResetFog() { NoteStandInCall("ResetFog"); }

void ApplyFog() { NoteStandInCall("ApplyFog"); }

std::uint32_t GetStageClearColour() { return 0xFF000000u; }

void StepScreenShake() { NoteStandInCall("StepScreenShake"); }

void ResetScreenShake() { NoteStandInCall("ResetScreenShake"); }

void GetScreenShakeOffset(float* x, float* y) {
  *x = 0.0f;
  *y = 0.0f;
}

bool IsTimeSlowActive() { return false; }

void StopTimeSlow() { NoteStandInCall("StopTimeSlow"); }

void ClearTimeSlowGate2() { NoteStandInCall("ClearTimeSlowGate2"); }

void StepTimeSlow() { NoteStandInCall("StepTimeSlow"); }

// A fixed buffer: nothing is ever pushed while the subtitles are stand-ins.
PtrArray* EnsureSubtitleArray() {
  if (g_subtitles.buffer == nullptr) {
    g_subtitles.buffer = g_subtitle_slots;
    g_subtitles.capacity = kSubtitleArrayCapacity;
  }
  return &g_subtitles;
}

void StepSubtitleObjects(PtrArray* array) { NoteStandInCall("StepSubtitleObjects"); }

void ClearSubtitleLines() { NoteStandInCall("ClearSubtitleLines"); }

void ResetSubtitles() { NoteStandInCall("ResetSubtitles"); }

void SelectSubtitleSet(int) { NoteStandInCall("SelectSubtitleSet"); }

void DuplicateK3DBody(int, int) { NoteStandInCall("DuplicateK3DBody"); }

void DrawStageFadeOverlay() { NoteStandInCall("DrawStageFadeOverlay"); }

void DrawInGameDisplayFirst() { NoteStandInCall("DrawInGameDisplayFirst"); }

void DrawInGameDisplaySecond() { NoteStandInCall("DrawInGameDisplaySecond"); }

void ResetStageInputState() { NoteStandInCall("ResetStageInputState"); }

void ResetSideDisplayBlocks() { NoteStandInCall("ResetSideDisplayBlocks"); }

void UpdateSideInput() { NoteStandInCall("UpdateSideInput"); }

void ResetStageResources() { NoteStandInCall("ResetStageResources"); }

int GetSidePlayState(int side) { return IsSide(side) ? g_side_play_state[side] : kNotPlaying; }

void SetSidePlayState(int side, int state) {
  if (IsSide(side)) g_side_play_state[side] = state;
}

bool IsResultPhase() { return false; }

void ClearStagePendingInput() { NoteStandInCall("ClearStagePendingInput"); }

void CopyPlayValueOnAbort() { NoteStandInCall("CopyPlayValueOnAbort"); }

}  // namespace kwal
