// Back-buffer draws discarded for frames nobody looks at, and the pictures
// that would need them: a copy of the back buffer taken while it misses
// discarded draws differs from the one a fully drawn run takes, so drawing
// with such a copy, or reading one out, is counted and logged.
#include "platform/gfx/gl_device.h"
#include "platform/log.h"

namespace kwal::platform {
namespace {

// The texture a surface is a level of, or the surface itself.
const TrackedResource* OwnerOf(GfxSurface* surface) {
  if (auto* level = dynamic_cast<LevelSurface*>(surface)) {
    return dynamic_cast<const TrackedResource*>(level->owner());
  }
  return dynamic_cast<const TrackedResource*>(surface);
}

}  // namespace

bool GlDevice::DiscardsDraw() {
  if (!back_buffer_draws_discarded_ || render_target_.surface != back_buffer_) return false;
  back_buffer_undrawn_ = true;
  return true;
}

void GlDevice::NoteUndrawnPictureUse(const char* what) {
  if (undrawn_picture_uses_++ == 0) {
    LogError("%s a picture of frames whose draws were discarded: it differs from a fully drawn run's", what);
  }
}

void GlDevice::CheckTexturesAreDrawn() {
  if (undrawn_copies_.empty()) return;
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    if (state_.stage_state(stage, D3DTSS_COLOROP) == D3DTOP_DISABLE) break;
    if (undrawn_copies_.contains(textures_[stage].tracked)) {
      NoteUndrawnPictureUse("a draw uses");
      return;
    }
  }
}

void GlDevice::NoteSurfaceRead(const GfxSurface* surface) {
  if (surface == back_buffer_ && back_buffer_undrawn_)
    NoteUndrawnPictureUse("a lock of the back buffer reads");
}

void GlDevice::NoteBackBufferClear() {
  D3DSURFACE_DESC desc{};
  const D3DVIEWPORT8& viewport = state_.viewport();
  if (back_buffer_ != nullptr && Succeeded(back_buffer_->GetDesc(&desc)) && viewport.X == 0 &&
      viewport.Y == 0 && viewport.Width >= desc.Width && viewport.Height >= desc.Height) {
    back_buffer_undrawn_ = false;
  }
}

void GlDevice::NoteCopyOfPicture(GfxSurface* source, GfxSurface* dest) {
  const TrackedResource* to = OwnerOf(dest);
  const bool undrawn =
      (source == back_buffer_ && back_buffer_undrawn_) || undrawn_copies_.contains(OwnerOf(source));
  if (!undrawn) {
    undrawn_copies_.erase(to);
  } else if (dynamic_cast<LevelSurface*>(dest) != nullptr) {
    undrawn_copies_.insert(to);  // a texture: wrong only once it is drawn with
  } else {
    NoteUndrawnPictureUse("a copy reads out");
  }
}

}  // namespace kwal::platform
