/*
 * Puts fonts on a recording device and gives the font tests ways to read back what was drawn and
 * rendered. One device serves both the backend and the fonts from MakeFont, and fonts held by a
 * derived fixture are destroyed before the base destructor releases it. Sprite positions come from
 * the backend's record, while texel checks lock the font's staging texture through a short-lived
 * StagingReader.
 */
#include "render2d/font_fixture.h"

#include <cstring>

#include "platform/text_encoding.h"

namespace kwal {
namespace {

platform::RecordingDevice* MakeDevice() {
  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 640;
  parameters.BackBufferHeight = 480;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  return platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
}

}  // namespace

// device_ is declared before backend_ in the class, so it is already set when backend_ is built
// from it.
FontTest::FontTest() : device_(MakeDevice()), backend_(device_) {}

FontTest::~FontTest() { device_->Release(); }

std::unique_ptr<FontMgrClass> FontTest::MakeFont(int cell_width, int cell_height) {
  auto font = std::make_unique<FontMgrClass>(&backend_);
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
  EXPECT_EQ(font->Create(device_, cell_width, cell_height, kTestFace, 0), platform::D3D_OK);
  return font;
}

std::vector<float> FontTest::SpriteXs() const {
  std::vector<float> xs;
  for (const auto& sprite : backend_.sprites()) xs.push_back(sprite.rect.corners[0].x);
  return xs;
}

namespace {

// Reads texels of the locked staging copy.
class StagingReader {
 public:
  explicit StagingReader(const FontMgrClass& font) : font_(font) {
    platform::GfxTexture* staging = font.staging_texture();
    if (staging != nullptr && staging->LockRect(0, &locked_, nullptr, platform::D3DLOCK_READONLY) == 0) {
      // Set only after the lock succeeds, so a null staging_ means that there is nothing to read
      // and nothing to unlock.
      staging_ = staging;
    }
  }
  ~StagingReader() {
    if (staging_ != nullptr) staging_->UnlockRect(0);
  }
  uint32_t At(uint32_t x, uint32_t y) const {
    if (staging_ == nullptr) return 0;
    // Rows are Pitch bytes apart, which may be more than the width times the texel size.
    const auto* line = static_cast<const uint8_t*>(locked_.pBits) + static_cast<size_t>(y) * locked_.Pitch;
    if (font_.format() == platform::D3DFMT_A8R8G8B8) {
      uint32_t texel = 0;
      std::memcpy(&texel, line + size_t{x} * 4, 4);
      return texel;
    }
    uint16_t texel = 0;
    std::memcpy(&texel, line + size_t{x} * 2, 2);
    return texel;
  }

 private:
  const FontMgrClass& font_;
  platform::GfxTexture* staging_ = nullptr;
  platform::D3DLOCKED_RECT locked_{};
};

}  // namespace

uint32_t FontTest::StagingTexel(const FontMgrClass& font, uint32_t x, uint32_t y) {
  return StagingReader(font).At(x, y);
}

int FontTest::InkedTexels(const FontMgrClass& font, uint32_t left, uint32_t top, uint32_t right,
                          uint32_t bottom) {
  const StagingReader reader(font);
  int inked = 0;
  for (uint32_t y = top; y < bottom; ++y) {
    for (uint32_t x = left; x < right; ++x) {
      if (reader.At(x, y) != 0) ++inked;
    }
  }
  return inked;
}

int FontTest::InkedTexels(const FontMgrClass& font, const GlyphCell& glyph) {
  // Column 2 of a font with 32-texel cells covers x 64 up to, but not including, 96.
  const uint32_t left = glyph.column * font.cell_width();
  const uint32_t top = glyph.row * font.cell_height();
  return InkedTexels(font, left, top, left + font.cell_width(), top + font.cell_height());
}

std::string Sjis(std::string_view utf8) { return platform::Utf8ToCp932(utf8); }

}  // namespace kwal
