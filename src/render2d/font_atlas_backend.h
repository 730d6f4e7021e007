#pragma once
// What the fonts need of the texture code and of the 2D quads: an atlas
// texture record they create, upload into and give back, and the sprite put
// that draws one glyph. The game's implementation sits on KzCreateTexture,
// KzTextureGetDeviceTexture, KzTextureRelease and DrawSprite; tests use
// RecordingFontBackend (font_recording_backend.h).

#include <cstdint>

#include "platform/gfx/gfx_device.h"

namespace kwal {

// A texture record of the texture code; the fonts only hand it back.
struct FontAtlasTexture;

// One corner of the rectangle record the sprite put reads.
struct SpriteVertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  uint32_t argb = 0;
};

// Corners top left, top right, bottom left, bottom right. The sprite put
// takes the position and (u0, v1) from the first, the size and (u1, v0)
// from the fourth, and the colour and alpha from the first.
struct SpriteRect {
  SpriteVertex corners[4];
};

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
