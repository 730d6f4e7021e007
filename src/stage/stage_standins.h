#pragma once
// STAND-IN for the services of the stage play that the game frame and the
// scene machine use, until the stage play lands: the camera far clip and the
// two sides' play states are kept (the rest of the game reads them); fog,
// camera, screen shake, subtitles and the in-game display only
// report themselves. The stage code replaces this file; its callers stay.

#include <cstdint>

#include "engine/ptr_array.h"
#include "stage/side_record.h"  // the sides' play states

namespace kwal {

// Camera: `SetCameraFarClip` sets the far plane the projections read;
// `ApplyCameraProjection` sets the current camera's projection and viewport
// (every game frame).
void SetCameraFarClip(float distance);
void ApplyCameraProjection();

// Fog: `ResetFog` back to the defaults, `ApplyFog` hands the current fog to
// the render core (every game frame).
void ResetFog();
void ApplyFog();
// The colour the game frame clears the back buffer with.
std::uint32_t GetStageClearColour();

// Screen shake: stepped every game frame, reset at every scene change; its
// offset moves the 2D pass.
void StepScreenShake();
void ResetScreenShake();
void GetScreenShakeOffset(float* x, float* y);

// Subtitles: the global pointer array of subtitle objects (made with
// capacity 128 on first use), stepped every game frame.
PtrArray* EnsureSubtitleArray();
void StepSubtitleObjects(PtrArray* array);
void ClearSubtitleLines();
void ResetSubtitles();
// `EVENT_SETJIMAKU` and the chapter preload: the subtitle set of the scripts.
void SelectSubtitleSet(int set);

// The stage build's resets of parts not built yet: the pads' vibration, the
// background light and the aim cursors.
void ClearAllPadVibration();
void ResetBGLight();
void ResetAimCursors();
// The flashlight of some story scenes: scene light 8 off, or on as a spot at
// the camera aimed through the screen point of the last shot.
void DisableFlashlight();
void EnableFlashlight(float aim_x, float aim_y);

// The pad layer's input block, raised while the players' control is off.
void SetPadInputBlock(bool on);
// `DrawEditionMark`: the front end's edition mark over the fade.
void DrawEditionMark();

// `DuplicateK3DBody`: registers a copy of a body before it is requested.
void DuplicateK3DBody(int object, int parameter);

// Drawing of the stage: the full-screen fade overlay (scenes 7, 10 and 13)
// and the two passes of the in-game display.
void DrawStageFadeOverlay();
void DrawInGameDisplayFirst();
void DrawInGameDisplaySecond();

// Per-side input and display state: cleared at start, updated every frame.
void ResetStageInputState();
void ResetSideDisplayBlocks();
void UpdateSideInput();

// Whether the play-state flags mark the result phase.
bool IsResultPhase();

// The stage abort of a soft reset: the stage's pending-input globals and
// per-side play values are cleared, then one play value is copied.
void ClearStagePendingInput();
void CopyPlayValueOnAbort();

}  // namespace kwal
