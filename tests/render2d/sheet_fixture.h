#pragma once
// Screen sheets on the recording device, with every quad they draw captured
// at the sheets' drawing seam. Sheets read the demo data folder unless a
// test writes archives of its own into a temporary one. Whatever a test
// leaves acquired, loaded or requested is given back after it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "render2d/sheet_draw_backend.h"
#include "support/temp_folder.h"

namespace kwal::testing {

// One captured sprite put: the texture's cache name and the rectangle's
// top-left and bottom-right corners.
struct DrawnSprite {
  std::string texture;
  float x = 0, y = 0, w = 0, h = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  uint32_t argb = 0;
  float depth = 0;
  uint32_t flags = 0;
};

class RecordingSheetBackend final : public SheetDrawBackend {
 public:
  void DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) override;
  void DrawSpriteNow(const SpriteBlock& block) override { blocks.push_back(block); }
  void QueueQuad(const QuadBlock& block) override { quads.push_back(block); }
  void Clear();

  std::vector<DrawnSprite> sprites;
  std::vector<SpriteBlock> blocks;
  std::vector<QuadBlock> quads;
};

class SheetTest : public ::testing::Test {
 protected:
  SheetTest();
  ~SheetTest() override;

  // Points the data folder at a fresh temporary folder.
  void UseEmptyDataFolder();
  // Writes an archive of width x height DDS members into the data folder
  // (the game's Windows-style name, e.g. "fs2\\x.zip").
  struct Member {
    std::string name;
    uint32_t width = 16;
    uint32_t height = 16;
  };
  void WriteArchive(const std::string& game_name, const std::vector<Member>& members);

  const std::vector<DrawnSprite>& sprites() const { return backend_.sprites; }
  // The sprites whose texture name ends with the text.
  std::vector<DrawnSprite> SpritesOf(const std::string& texture_suffix) const;

  // A drawn piece as the geometry tables give it: its texture's name without
  // the sheet's prefix and ".dds", and its rectangle (reference point and size).
  struct Placed {
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
  };
  // The names of the drawn pieces, without the prefix and ".dds".
  std::vector<std::string> Names(std::string_view prefix) const;
  // Every piece drawn, in order, is the one in the table.
  void ExpectPlaced(std::string_view prefix, const std::vector<Placed>& expected) const;

  platform::RecordingDevice* device_ = nullptr;
  RecordingSheetBackend backend_;

 private:
  TempFolder folder_;
  std::filesystem::path previous_data_folder_;
};

}  // namespace kwal::testing
