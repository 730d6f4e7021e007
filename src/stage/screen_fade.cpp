/*
 * Captures the back buffer into one texture and draws it over later frames, either as a feedback
 * trail or as a picture that fades away. The setters only change the shared state;
 * StepScreenOverlay counts and draws, and a requested capture waits for the next drawn frame. Blur
 * and overlap use the same texture, so a capture by one replaces the picture the other left there.
 * CreateScreenFade has to run before the first step that draws, as it makes the texture.
 */
#include "stage/screen_fade.h"

#include <algorithm>

#include "app/scenes/game_globals.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_draw_calls.h"
#include "engine/frame_pacer.h"
#include "engine/screen_scale.h"
#include "render3d/quads_2d.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/texture_device.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

constexpr std::uint32_t kFadeFlags = 5;               // anchored at the upper left
constexpr std::uint32_t kFadeFlagsAdditive = 0x8005;  // the same, blended additively
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr float kMaxFadeLevel = 255.0f;

ScreenFade g_fade;

// Nothing is open on the game-state stack and the picture is not held: the
// overlap may count down and fade.
bool OverlapRuns() { return IsTopStateBelow(1) && !g_fade.hold; }

void DrawFadeTextureWithFlags(KzTexture* texture, float alpha, std::uint32_t flags) {
  KzSetZEnable(0);
  SpriteBlock block;
  KzSpriteSetTexture(&block, texture);
  block.x = 0.0f;
  block.y = 0.0f;
  block.depth = 1.0f;
  block.scale_x = 1.0f;
  block.scale_y = 1.0f;
  // The upper corners take v1, so the picture stands upright.
  block.u0 = 0.0f;
  block.v0 = 1.0f;
  block.u1 = 1.0f;
  block.v1 = 0.0f;
  block.rotation = 0;
  block.alpha = alpha;
  block.flags = flags;
  block.colour = kWhite;
  GetPauseDrawCalls().draw_sprite_param(&block);
  // Depth testing is left on, whatever it was before the call.
  KzSetZEnable(1);
}

void DrawBlur() {
  if (g_fade.blur_level > 0.0f) {
    // The first trail frame has no earlier picture of its own, so it captures the current screen;
    // otherwise whatever the texture last held would show through.
    if (g_fade.blur_capture_pending) {
      KzTextureGrabBackBuffer(g_fade.texture);
      g_fade.blur_capture_pending = false;
    }
    DrawFadeTexture(g_fade.texture, g_fade.blur_level);
  }
  // Grabbing after the blend feeds the result into the next frame: at level 128 a picture keeps
  // about half its weight after one frame and a quarter after two.
  KzTextureGrabBackBuffer(g_fade.texture);
}

void DrawOverlap() {
  if (g_fade.restart) {
    KzTextureGrabBackBuffer(g_fade.texture);
    g_fade.overlap_alpha = 1.0f;
    g_fade.restart = false;
  } else if (g_fade.overlap_alpha <= 0.0f) {
    return;
  }
  if (IsTimeSlowActive()) {
    DrawFadeTextureAdditive(g_fade.texture, g_fade.overlap_alpha);
  } else {
    DrawFadeTexture(g_fade.texture, g_fade.overlap_alpha);
  }
  // Lowered after drawing, so a 4-frame overlap shows alpha 1, 0.75, 0.5 and 0.25.
  if (OverlapRuns()) g_fade.overlap_alpha -= g_fade.overlap_step;
}

}  // namespace

const ScreenFade& GetScreenFade() { return g_fade; }

void CreateScreenFade() {
  // Device reset and repeated creation both come through here, so an earlier texture is given back
  // before the pointer is overwritten.
  ReleaseScreenFade();
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  KzGetBackBufferSize(&width, &height);
  g_fade.texture =
      KzCreateBackBufferTexture(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  ResetScreenAndFade();
}

void ReleaseScreenFade() {
  if (g_fade.texture != nullptr) KzTextureRelease(g_fade.texture);
  g_fade.texture = nullptr;
}

void ScreenFadeOnDeviceLost() { ReleaseScreenFade(); }

void ScreenFadeOnDeviceReset() { CreateScreenFade(); }

void ResetScreenAndFade() {
  KzSetVirtualScreenSize(640, 480);
  KzSetScreenOffset(0.0f, 0.0f);
  KzSetViewport(0, 0, 640, 480);
  g_fade.blur_level = 0.0f;
  g_fade.hold = false;
  g_fade.blur_active = false;
}

void StartScreenOverlap(std::int32_t frames) {
  if ((GameFlags & kGameFlagKeyboardGuide) != 0) return;
  g_fade.overlap_frames_left = std::max(frames, 1);
  g_fade.restart = true;
  g_fade.overlap_step = 1.0f / static_cast<float>(g_fade.overlap_frames_left);
  g_fade.overlap_alpha = 1.0f;
}

void HoldScreenOverlap() {
  g_fade.overlap_step = 0.0f;
  // A count of 1 keeps StepScreenOverlay drawing, and the hold stops it from being lowered.
  g_fade.overlap_frames_left = 1;
  g_fade.restart = true;
  g_fade.overlap_alpha = 1.0f;
  g_fade.hold = true;
}

void ClearScreenOverlap() {
  g_fade.overlap_step = 0.0f;
  g_fade.overlap_frames_left = 0;
  g_fade.overlap_alpha = 0.0f;
  g_fade.restart = false;
  g_fade.hold = false;
}

void SetFadeLevel(std::int32_t level) {
  if (level <= 0) {
    g_fade.blur_active = false;
    g_fade.blur_capture_pending = false;
    g_fade.blur_level = 0.0f;
    return;
  }
  g_fade.blur_level = std::min(static_cast<float>(level), kMaxFadeLevel) / kMaxFadeLevel;
  g_fade.blur_capture_pending = true;
  g_fade.blur_active = true;
}

void StepScreenOverlay() {
  if (g_fade.overlap_frames_left != 0) {
    // The count drops before the draw, but the test above used the old value, so the last frame is
    // still drawn.
    if (OverlapRuns()) --g_fade.overlap_frames_left;
    DrawScreenFade();
  } else if (g_fade.blur_active) {
    DrawScreenFade();
  }
}

void DrawScreenFade() {
  if (!IsDrawFrame()) {
    // A frame that is not drawn still takes its step, so the fade keeps pace with game frames.
    if (g_fade.overlap_alpha > 0.0f && OverlapRuns()) g_fade.overlap_alpha -= g_fade.overlap_step;
    return;
  }
  // The picture covers the back buffer texel for texel, whatever the
  // resolution.
  const ScreenScale kept = GetScreenScale();
  ScreenScale unstretched = kept;
  unstretched.width_scale = 1.0f;
  unstretched.height_scale = 1.0f;
  SetScreenScale(unstretched);
  if (g_fade.blur_active) DrawBlur();
  DrawOverlap();
  SetScreenScale(kept);
}

void DrawFadeTexture(KzTexture* texture, float alpha) {
  DrawFadeTextureWithFlags(texture, alpha, kFadeFlags);
}

void DrawFadeTextureAdditive(KzTexture* texture, float alpha) {
  DrawFadeTextureWithFlags(texture, alpha, kFadeFlagsAdditive);
}

}  // namespace kwal
