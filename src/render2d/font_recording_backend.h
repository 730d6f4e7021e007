#pragma once
// A FontAtlasBackend for tests and benchmarks: atlas textures are plain
// render-target textures of a device (the recording device in tests), made
// in the format that KzCreateTexture would give the creation flags, and every
// sprite put is written down instead of drawn.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "render2d/font_atlas_backend.h"

namespace kwal {

class RecordingFontBackend final : public FontAtlasBackend {
 public:
  struct DrawnSprite {
    const FontAtlasTexture* texture;
    SpriteRect rect;
    float depth;
    uint32_t flags;
  };

  explicit RecordingFontBackend(platform::GfxDevice* device) : device_(device) {}
  ~RecordingFontBackend() override;

  FontAtlasTexture* CreateAtlasTexture(int32_t width, int32_t height, uint32_t creation_flags) override;
  void ReleaseAtlasTexture(FontAtlasTexture* texture) override;
  platform::GfxBaseTexture* AtlasDeviceTexture(FontAtlasTexture* texture) override;
  void DrawSprite(FontAtlasTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) override;

  // The device format KzCreateTexture picks for creation flags: the format
  // code of bits 4-7 when bit 0 says a format is given and the kind in bits
  // 1-3 is 0 or 1, A8R8G8B8 otherwise.
  static platform::D3DFORMAT FormatForFlags(uint32_t creation_flags);

  // Atlas creations in this device format fail.
  void RefuseFormat(platform::D3DFORMAT format) { refused_.insert(format); }
  void set_device(platform::GfxDevice* device) { device_ = device; }

  const std::vector<DrawnSprite>& sprites() const { return sprites_; }
  void ClearSprites() { sprites_.clear(); }
  // Creation flags of every atlas asked for, refused ones included.
  const std::vector<uint32_t>& requests() const { return requests_; }
  size_t live_atlases() const { return atlases_.size(); }

 private:
  platform::GfxDevice* device_;
  std::set<platform::D3DFORMAT> refused_;
  std::vector<std::unique_ptr<FontAtlasTexture>> atlases_;
  std::vector<uint32_t> requests_;
  std::vector<DrawnSprite> sprites_;
};

}  // namespace kwal
