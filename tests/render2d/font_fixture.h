#pragma once
// Fonts on the recording device, with their atlases and sprite puts recorded
// by RecordingFontBackend. The face is IPAGothic, which the game's set-up
// installs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "render2d/font_mgr_class.h"
#include "render2d/font_recording_backend.h"

namespace kwal {

inline constexpr const char* kTestFace = "IPAGothic";

class FontTest : public ::testing::Test {
 protected:
  FontTest();
  ~FontTest() override;

  // A font of that cell size on the device, created with IPAGothic.
  std::unique_ptr<FontMgrClass> MakeFont(int cell_width, int cell_height);
  // The x positions of the sprites put so far.
  std::vector<float> SpriteXs() const;
  // A staging texel of the font (16- or 32-bit formats).
  static uint32_t StagingTexel(const FontMgrClass& font, uint32_t x, uint32_t y);
  // Texels of the staging copy that are not 0, in a rectangle (right and
  // bottom exclusive) or in a glyph's cell.
  static int InkedTexels(const FontMgrClass& font, uint32_t left, uint32_t top, uint32_t right,
                         uint32_t bottom);
  static int InkedTexels(const FontMgrClass& font, const GlyphCell& glyph);

  platform::RecordingDevice* device_;
  RecordingFontBackend backend_;
};

// CP932 bytes of a UTF-8 text.
std::string Sjis(std::string_view utf8);

}  // namespace kwal
