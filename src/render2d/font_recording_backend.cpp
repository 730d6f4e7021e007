/*
 * Stands in for the drawing side of the fonts by making real device textures but only logging the
 * sprites. Creation flags are logged, turned into a device format and checked against the refused
 * formats before the device is asked for a texture. The atlas records are owned here until
 * ReleaseAtlasTexture or the destructor, which also release their device textures.
 */
#include "render2d/font_recording_backend.h"

#include <algorithm>

namespace kwal {

using platform::D3DFORMAT;

RecordingFontBackend::~RecordingFontBackend() {
  for (auto& atlas : atlases_) {
    if (atlas->texture != nullptr) atlas->texture->Release();
  }
}

D3DFORMAT RecordingFontBackend::FormatForFlags(uint32_t creation_flags) {
  const uint32_t kind = (creation_flags >> 1) & 7;
  // Flags 0x21 have bit 0 set and kind 0, so 0x20 selects A1R5G5B5. Flags 0x25 carry kind 2 and
  // give A8R8G8B8 whatever the format bits say.
  if ((creation_flags & 1) == 0 || kind > 1) return platform::D3DFMT_A8R8G8B8;
  switch (creation_flags & 0xF0) {
    case 0x20:
      return platform::D3DFMT_A1R5G5B5;
    case 0x30:
      return platform::D3DFMT_R5G6B5;
    case 0x40:
      return platform::D3DFMT_A4R4G4B4;
    case 0x50:
      return platform::D3DFMT_X8R8G8B8;
    default:
      return platform::D3DFMT_A8R8G8B8;
  }
}

FontAtlasTexture* RecordingFontBackend::CreateAtlasTexture(int32_t width, int32_t height,
                                                           uint32_t creation_flags) {
  // Logged ahead of the checks, so that a failed attempt is still seen in requests().
  requests_.push_back(creation_flags);
  const D3DFORMAT format = FormatForFlags(creation_flags);
  if (device_ == nullptr || width <= 0 || height <= 0 || refused_.count(format) != 0) return nullptr;
  platform::GfxTexture* texture = nullptr;
  if (!platform::Succeeded(device_->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                                  1, platform::D3DUSAGE_RENDERTARGET, format,
                                                  platform::D3DPOOL_DEFAULT, &texture))) {
    return nullptr;
  }
  atlases_.push_back(
      std::make_unique<FontAtlasTexture>(FontAtlasTexture{width, height, creation_flags, texture, nullptr}));
  // The record is allocated separately, so this pointer survives growth of the vector.
  return atlases_.back().get();
}

void RecordingFontBackend::ReleaseAtlasTexture(FontAtlasTexture* texture) {
  auto found = std::find_if(atlases_.begin(), atlases_.end(),
                            [texture](const auto& atlas) { return atlas.get() == texture; });
  // A null pointer or one already released matches no record and is ignored.
  if (found == atlases_.end()) return;
  if ((*found)->texture != nullptr) (*found)->texture->Release();
  atlases_.erase(found);
}

platform::GfxBaseTexture* RecordingFontBackend::AtlasDeviceTexture(FontAtlasTexture* texture) {
  return texture != nullptr ? texture->texture : nullptr;
}

void RecordingFontBackend::DrawSprite(FontAtlasTexture* texture, const SpriteRect& rect, float depth,
                                      uint32_t flags) {
  sprites_.push_back({texture, rect, depth, flags});
}

}  // namespace kwal
