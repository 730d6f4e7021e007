#pragma once
// What the fonts need of the texture code and of the 2D quads: an atlas
// texture record they create, upload into and give back, and the sprite put
// that draws one glyph. The game's implementation sits on KzCreateTexture,
// KzTextureGetDeviceTexture, KzTextureRelease and DrawSprite
// (TextureFontBackend, font_texture_backend.h); tests use
// RecordingFontBackend (font_recording_backend.h).

#include <cstdint>

#include "platform/gfx/gfx_device.h"
#include "render3d/draw_sprite.h"
#include "render3d/texture.h"

namespace kwal {

// The atlas texture a backend hands out; the fonts only hand it back. The
// game's backend keeps the texture record behind it, the recording backend a
// device texture of its own.
struct FontAtlasTexture {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t creation_flags = 0;
  platform::GfxTexture* texture = nullptr;  // recording backend
  KzTexture* record = nullptr;              // game backend
};

// A glyph is drawn from a rectangle record (SpriteRect of
// render3d/draw_sprite.h).

class FontAtlasBackend {
 public:
  virtual ~FontAtlasBackend() = default;

  // `KzCreateTexture`(width, height, creation flags): an empty one-level
  // texture that the device can update from a system-memory copy; null when
  // the device refuses it.
  virtual FontAtlasTexture* CreateAtlasTexture(int32_t width, int32_t height, uint32_t creation_flags) = 0;
  // `KzTextureRelease`.
  virtual void ReleaseAtlasTexture(FontAtlasTexture* texture) = 0;
  // The device texture behind the record, the destination of the device's
  // texture update.
  virtual platform::GfxBaseTexture* AtlasDeviceTexture(FontAtlasTexture* texture) = 0;
  // `DrawSprite`(texture, rectangle, depth, flags): drawn at once or queued
  // as the 2D quads decide.
  virtual void DrawSprite(FontAtlasTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) = 0;
};

}  // namespace kwal
