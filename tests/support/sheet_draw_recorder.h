#pragma once
// The screen sheets on a recording device with the demo data's pictures,
// and every quad they draw captured at the sheets' drawing seam, for tests
// of what the game's displays draw. Header only, so that only the test
// programs that use it pull in the render libraries.
//
//   SheetDrawRecorder draws;   // Start() in SetUp, Stop() in TearDown
//   ... draw ...
//   draws.SpritesOf("_miss.dds")

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/game_path.h"
#include "platform/gfx/recording_device.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_draw_backend.h"
#include "render2d/system_mask.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/render_core_switches.h"
#include "render3d/texture.h"
#include "render3d/texture_device.h"

namespace kwal::testing {

// One captured rectangle: its texture's cache name, top-left corner and
// size, texture corners, colour, depth and flags, and whether it was drawn
// point-sampled (KzPointSample2D set).
struct RecordedSprite {
  std::string texture;
  float x = 0, y = 0, w = 0, h = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  std::uint32_t argb = 0;
  float depth = 0;
  std::uint32_t flags = 0;
  bool point_sampled = false;
};

class SheetDrawRecorder final : public SheetDrawBackend {
 public:
  void Start() {
    platform::D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 640;
    parameters.BackBufferHeight = 480;
    parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
    device_ = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
    TextureDevice texture_device;
    texture_device.device = device_;
    SetTextureDevice(texture_device);
    previous_data_folder_ = platform::GetDataFolder();
    platform::SetDataFolder(KWAL_TEST_DATA_DIR);
    SetSheetDrawBackend(this);
  }

  // Every sheet back to empty, whatever a test left acquired.
  void Stop() {
    if (device_ == nullptr) return;
    while (WordboxSheet().reference_count() > 0) ReleaseWordboxSheet();
    UnloadWordboxSheet();
    while (GameSheet().reference_count() > 0) DropGameSheet();
    UnloadGameSheet();
    while (SystemMaskSheet().reference_count() > 0) ReleaseSystemMask();
    UnloadSystemMask();
    SetSheetDrawBackend(nullptr);
    for (KzTexture* record : TextureRecords()) {
      record->reference_count = 0;
      KzTextureRelease(record);
    }
    KzNameCacheClear(&TextureNameCache());
    SetTextureDevice({});
    platform::SetDataFolder(previous_data_folder_);
    device_->Release();
    device_ = nullptr;
  }

  void DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth, std::uint32_t flags) override {
    const SpriteVertex& first = rect.corners[0];
    const SpriteVertex& fourth = rect.corners[3];
    sprites.push_back({texture != nullptr ? texture->name : std::string(), first.x, first.y,
                       fourth.x - first.x, fourth.y - first.y, first.u, first.v, fourth.u, fourth.v,
                       first.argb, depth, flags, KzPointSample2D != 0});
  }
  void DrawSpriteNow(const SpriteBlock& block) override { blocks.push_back(block); }
  void QueueQuad(const QuadBlock& block) override { quads.push_back(block); }

  void Clear() {
    sprites.clear();
    blocks.clear();
    quads.clear();
  }
  // The rectangles whose texture name ends with the text.
  std::vector<RecordedSprite> SpritesOf(const std::string& texture_suffix) const {
    std::vector<RecordedSprite> found;
    for (const RecordedSprite& sprite : sprites) {
      if (sprite.texture.ends_with(texture_suffix)) found.push_back(sprite);
    }
    return found;
  }

  std::vector<RecordedSprite> sprites;
  std::vector<SpriteBlock> blocks;
  std::vector<QuadBlock> quads;

 private:
  platform::RecordingDevice* device_ = nullptr;
  std::filesystem::path previous_data_folder_;
};

}  // namespace kwal::testing
