#pragma once
// The screen fade: one back-buffer-sized texture that holds a captured
// picture of the screen, used for the motion-blur trail (each frame lays the
// previous blended picture over the new one) and for the overlap (a
// cross-fade from a captured moment to the live picture).

#include <cstdint>

#include "render3d/texture.h"

namespace kwal {

struct ScreenFade {
  KzTexture* texture = nullptr;  // the back buffer's size and format
  std::int32_t overlap_frames_left = 0;
  bool hold = false;     // the overlap picture stays at full alpha
  bool restart = false;  // capture the screen at the next drawn frame
  float overlap_alpha = 0.0f;
  float overlap_step = 0.0f;  // the alpha's decrease per frame
  bool blur_capture_pending = false;
  float blur_level = 0.0f;  // 0..1, the alpha of the trail
  bool blur_active = false;
};

const ScreenFade& GetScreenFade();

// `CreateScreenFade`: the texture, then ResetScreenAndFade (game
// initialisation and after a device reset).
void CreateScreenFade();
// `ReleaseScreenFade`: gives the texture back (shut-down, device loss).
void ReleaseScreenFade();
// `ScreenFadeOnDeviceLost`, `ScreenFadeOnDeviceReset`.
void ScreenFadeOnDeviceLost();
void ScreenFadeOnDeviceReset();

// `ResetScreenAndFade` (every scene change): the 2D layout back to 640 x 480
// with no offset, the viewport to 640 x 480, the blur and the hold off. A
// running overlap finishes.
void ResetScreenAndFade();

// `StartScreenOverlap`: a cross-fade over `frames` frames (at least 1) from
// the picture of the next drawn frame. Ignored while the keyboard guide is
// shown.
void StartScreenOverlap(std::int32_t frames);
// `HoldScreenOverlap`: the next drawn frame's picture stays on screen at full
// alpha until ClearScreenOverlap.
void HoldScreenOverlap();
// `ClearScreenOverlap`: no overlap and no hold.
void ClearScreenOverlap();
// `SetFadeLevel`: the blur trail's level 0 to 255; 0 or below switches it off.
void SetFadeLevel(std::int32_t level);

// `StepScreenOverlay`: once per game frame.
void StepScreenOverlay();
// `DrawScreenFade`: the blur and overlap of one frame; on a frame that does
// not draw only the overlap's alpha moves on.
void DrawScreenFade();

// `DrawFadeTexture`, `DrawFadeTextureAdditive`: the texture over the whole
// back buffer at once, depth test off, with the given alpha (additive
// blending for the second).
void DrawFadeTexture(KzTexture* texture, float alpha);
void DrawFadeTextureAdditive(KzTexture* texture, float alpha);

}  // namespace kwal
