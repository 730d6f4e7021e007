#pragma once
// The fonts' atlas textures as the game makes them: texture records of
// KzCreateTexture (registered, so they come back after a device reset), the
// device texture behind the record as the destination of the glyph uploads,
// and every glyph drawn by DrawSprite.

#include <cstdint>
#include <memory>
#include <vector>

#include "render2d/font_atlas_backend.h"

namespace kwal {

class TextureFontBackend final : public FontAtlasBackend {
 public:
  TextureFontBackend() = default;
  ~TextureFontBackend() override;
  TextureFontBackend(const TextureFontBackend&) = delete;
  TextureFontBackend& operator=(const TextureFontBackend&) = delete;

  FontAtlasTexture* CreateAtlasTexture(int32_t width, int32_t height, uint32_t creation_flags) override;
  void ReleaseAtlasTexture(FontAtlasTexture* texture) override;
  platform::GfxBaseTexture* AtlasDeviceTexture(FontAtlasTexture* texture) override;
  void DrawSprite(FontAtlasTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) override;

  size_t live_atlases() const { return atlases_.size(); }

 private:
  std::vector<std::unique_ptr<FontAtlasTexture>> atlases_;
};

// The backend the game's fonts draw with.
TextureFontBackend& GameFontBackend();

}  // namespace kwal
