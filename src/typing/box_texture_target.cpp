/*
 * Redirects drawing into a texture and later puts the screen's set-up back. Open saves the
 * device's target, depth buffer and viewport, binds the texture, then enters the BoxTextureSpace,
 * which saves and replaces the 2D drawing state; Close undoes this in reverse. A non-null device_
 * marks the target as open, and entered_ does the same for the space, so closing or leaving twice
 * does nothing.
 */
#include "typing/box_texture_target.h"

#include "app/scenes/game_globals.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/texture.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

using platform::Succeeded;

// The states set for plain 2D drawing into the texture.
struct SavedState {
  std::uint32_t state;
  std::uint32_t value;
};
constexpr std::array<SavedState, 4> kTextureStates = {{
    {platform::D3DRS_CULLMODE, platform::D3DCULL_NONE},
    {platform::D3DRS_ZENABLE, 0},
    {platform::D3DRS_ZWRITEENABLE, 0},
    {platform::D3DRS_ZFUNC, platform::D3DCMP_ALWAYS},
}};

}  // namespace

bool BoxTextureTarget::Open(KzTexture* texture) {
  platform::GfxTexture* device_texture = texture != nullptr ? texture->image.texture : nullptr;
  if (device_ != nullptr) return SwitchTo(device_texture);
  platform::GfxDevice* device = KzGetDevice();
  if (device == nullptr || device_texture == nullptr) return false;
  // Direct3D adds a reference to each surface it hands out here, so every failure path below must
  // release what was obtained so far.
  if (!Succeeded(device_texture->GetSurfaceLevel(0, &texture_surface_)) || texture_surface_ == nullptr) {
    texture_surface_ = nullptr;
    return false;
  }
  // Without the current target there would be nothing to switch back to.
  if (!Succeeded(device->GetRenderTarget(&saved_target_)) || saved_target_ == nullptr) {
    saved_target_ = nullptr;
    texture_surface_->Release();
    texture_surface_ = nullptr;
    return false;
  }
  // Having no depth buffer is acceptable: null is kept and handed back at Close.
  if (!Succeeded(device->GetDepthStencilSurface(&saved_depth_))) saved_depth_ = nullptr;
  device->GetViewport(&saved_viewport_);
  // The depth buffer stays behind: nothing in the texture is depth-tested.
  if (!Succeeded(device->SetRenderTarget(texture_surface_, nullptr))) {
    texture_surface_->Release();
    saved_target_->Release();
    if (saved_depth_ != nullptr) saved_depth_->Release();
    saved_target_ = saved_depth_ = texture_surface_ = nullptr;
    return false;
  }
  // Set only once nothing can fail any more, so after a failed Open, Close has nothing to undo.
  device_ = device;
  space_.Enter();
  return true;
}

void BoxTextureSpace::Enter() {
  if (entered_) return;
  entered_ = true;
  // saved_states_ is matched to kTextureStates by index, so both must keep the same length and
  // order.
  for (std::size_t i = 0; i < kTextureStates.size(); ++i) {
    KzGetRenderState(kTextureStates[i].state, &saved_states_[i]);
    KzSetRenderState(kTextureStates[i].state, kTextureStates[i].value);
  }
  saved_scale_ = GetScreenScale();
  SetScreenScale({});
  saved_offset_x_ = KzGet2DScale().offset_x;
  saved_offset_y_ = KzGet2DScale().offset_y;
  KzSetScreenOffset(0.0f, 0.0f);
  saved_overlay_ = KzOverlayDraw;
  KzOverlayDraw = 1;
  // The keyboard guide's viewport would cut the texture.
  guide_viewport_off_ = (GameFlags & kGameFlagKeyboardGuide) != 0;
  if (guide_viewport_off_) GetWordBoxStageView().SetKeyboardGuideViewport(false);
}

void BoxTextureSpace::Leave() {
  if (!entered_) return;
  entered_ = false;
  if (guide_viewport_off_) GetWordBoxStageView().SetKeyboardGuideViewport(true);
  KzOverlayDraw = saved_overlay_;
  KzSetScreenOffset(saved_offset_x_, saved_offset_y_);
  SetScreenScale(saved_scale_);
  for (std::size_t i = 0; i < kTextureStates.size(); ++i) {
    KzSetRenderState(kTextureStates[i].state, saved_states_[i]);
  }
  guide_viewport_off_ = false;
}

bool BoxTextureTarget::SwitchTo(platform::GfxTexture* texture) {
  platform::GfxSurface* surface = nullptr;
  if (texture == nullptr || !Succeeded(texture->GetSurfaceLevel(0, &surface)) || surface == nullptr) {
    // The previous texture is still bound here, so a failed switch ends the whole session and
    // restores the screen.
    Close();
    return false;
  }
  if (!Succeeded(device_->SetRenderTarget(surface, nullptr))) {
    surface->Release();
    Close();
    return false;
  }
  // The old surface is let go only after the new one is bound. The saved screen target and the
  // space stay as the first Open left them.
  texture_surface_->Release();
  texture_surface_ = surface;
  return true;
}

void BoxTextureTarget::Clear() {
  if (device_ != nullptr) device_->Clear(0, nullptr, platform::D3DCLEAR_TARGET, 0x00000000u, 1.0f, 0);
}

void BoxTextureTarget::Close() {
  if (device_ == nullptr) return;
  space_.Leave();
  // Setting a render target resets the viewport to the full surface in Direct3D, so the saved
  // viewport has to follow it. This also overrides whatever viewport Leave has just set for the
  // guide.
  device_->SetRenderTarget(saved_target_, saved_depth_);
  device_->SetViewport(&saved_viewport_);
  if (saved_target_ != nullptr) saved_target_->Release();
  if (saved_depth_ != nullptr) saved_depth_->Release();
  texture_surface_->Release();
  saved_target_ = saved_depth_ = texture_surface_ = nullptr;
  device_ = nullptr;
}

}  // namespace kwal
