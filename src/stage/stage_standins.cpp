// STAND-IN: see stage_standins.h.
#include "stage/stage_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

std::uint32_t GetStageClearColour() { return 0xFF000000u; }

// Steps no shake state; the call is only noted by name.
void StepScreenShake() { NoteStandInCall("StepScreenShake"); }

void ResetScreenShake() { NoteStandInCall("ResetScreenShake"); }

// Writes through both pointers unconditionally, so neither may be null; the zero offset leaves the
// 2D pass where it is.
void GetScreenShakeOffset(float* x, float* y) {
  *x = 0.0f;
  *y = 0.0f;
}

void ResetStageInputState() { NoteStandInCall("ResetStageInputState"); }

void ResetSideDisplayBlocks() { NoteStandInCall("ResetSideDisplayBlocks"); }

void ClearStagePendingInput() { NoteStandInCall("ClearStagePendingInput"); }

void CopyPlayValueOnAbort() { NoteStandInCall("CopyPlayValueOnAbort"); }

}  // namespace kwal
