#include "render2d/font_texture_backend.h"

#include <algorithm>

#include "render3d/texture_device.h"

namespace kwal {

TextureFontBackend::~TextureFontBackend() {
  for (auto& atlas : atlases_) KzTextureRelease(atlas->record);
}

FontAtlasTexture* TextureFontBackend::CreateAtlasTexture(int32_t width, int32_t height,
                                                         uint32_t creation_flags) {
  KzTexture* record = KzCreateTexture(width, height, creation_flags);
  if (record == nullptr) return nullptr;
  atlases_.push_back(std::make_unique<FontAtlasTexture>(FontAtlasTexture{
      KzTextureGetWidth(record), KzTextureGetHeight(record), creation_flags, nullptr, record}));
  return atlases_.back().get();
}

void TextureFontBackend::ReleaseAtlasTexture(FontAtlasTexture* texture) {
  auto found = std::find_if(atlases_.begin(), atlases_.end(),
                            [texture](const auto& atlas) { return atlas.get() == texture; });
  if (found == atlases_.end()) return;
  KzTextureRelease((*found)->record);
  atlases_.erase(found);
}

platform::GfxBaseTexture* TextureFontBackend::AtlasDeviceTexture(FontAtlasTexture* texture) {
  // Asked each time: a device reset rebuilds the record's device texture.
  return texture != nullptr ? KzTextureGetDeviceTexture(texture->record) : nullptr;
}

void TextureFontBackend::DrawSprite(FontAtlasTexture* texture, const SpriteRect& rect, float depth,
                                    uint32_t flags) {
  if (texture == nullptr) return;
  kwal::DrawSprite(texture->record, rect, depth, flags);
}

TextureFontBackend& GameFontBackend() {
  // Never destroyed: FontShutdown gives the atlases back while the texture
  // code still runs, and nothing may reach for it after exit has begun.
  static TextureFontBackend* const backend = new TextureFontBackend;
  return *backend;
}

}  // namespace kwal
