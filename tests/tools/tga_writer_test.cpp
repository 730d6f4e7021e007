// The TGA writer against the game's TGA loader: every depth, plain and
// run-length encoded, either row order.
#include "tga_writer.h"

#include <gtest/gtest.h>

#include "render3d/texture_loaders.h"
#include "texture_pictures.h"
#include "tools/texture_loader_fixture.h"

namespace kwal::datagen {
namespace {

using testing::ChannelDistance;

// One depth to write, the surface format the loader must choose for it, and the largest channel
// difference allowed after the round trip.
struct DepthCase {
  uint32_t bits;
  platform::D3DFORMAT format;
  int tolerance;
};

class TgaWriterTest : public testing::TextureLoaderTest {};

TEST_F(TgaWriterTest, EveryDepthComesBackThroughLoadTextureFile) {
  // Flat runs (the checker) and changing texels (the gradient edge) both occur.
  Picture picture = CheckerPicture(12, 6, 3, 0xFFFF8000, 0x40204060);
  // Just row 0 is overwritten, with blue climbing 0, 20, up to 220, so a picture that came back
  // upside down would not match.
  for (uint32_t x = 0; x < 12; ++x) picture.texels[x] = 0xFF000000u | (x * 20);
  // Five bits a channel put neighbouring levels about 8 apart (255 / 31), so rounding to the
  // nearest level can be off by 4. The other depths must match exactly.
  const DepthCase cases[] = {
      {32, platform::D3DFMT_A8R8G8B8, 0}, {24, platform::D3DFMT_R8G8B8, 0},
      {16, platform::D3DFMT_A1R5G5B5, 4}, {15, platform::D3DFMT_X1R5G5B5, 4},
      {8, platform::D3DFMT_L8, 0},
  };
  std::vector<std::pair<std::string, std::vector<uint8_t>>> members;
  for (const DepthCase& c : cases) {
    for (const bool run_length : {false, true}) {
      for (const bool top_row_first : {false, true}) {
        // The letters keep the four variants of a depth apart: 32.tga, 32t.tga, 32r.tga and
        // 32rt.tga.
        const std::string name =
            std::to_string(c.bits) + (run_length ? "r" : "") + (top_row_first ? "t" : "") + ".tga";
        members.emplace_back(name, WriteTga(picture, {.bits_per_pixel = c.bits,
                                                      .run_length = run_length,
                                                      .top_row_first = top_row_first})
                                       .value());
      }
    }
  }
  WriteArchive("tga.zip", members);
  size_t member = 0;
  for (const DepthCase& c : cases) {
    // Members are visited in the order the writing loops appended them, four to a depth, so the
    // running index stays in step with the case.
    for (int variant = 0; variant < 4; ++variant, ++member) {
      KzTexture* record = LoadTextureFile(".\\fs2\\tga.zip", members[member].first);
      ASSERT_NE(record, nullptr) << members[member].first;
      EXPECT_EQ(record->image.format, c.format) << members[member].first;
      const std::vector<uint32_t> texels = TopLevelTexels(record);
      ASSERT_EQ(texels.size(), picture.texels.size());
      for (size_t i = 0; i < texels.size(); ++i) {
        uint32_t expected = picture.texels[i];
        // These two depths carry no alpha, so every texel is expected back opaque.
        if (c.bits == 24 || c.bits == 15) expected |= 0xFF000000u;
        // A single alpha bit remains: 0xFF becomes fully opaque and the checker's 0x40, being
        // below 128, becomes 0.
        if (c.bits == 16) expected = (expected & 0x00FFFFFF) | ((expected >> 24) >= 128 ? 0xFF000000u : 0);
        if (c.bits == 8) {
          // The weights add up to 256 and the 128 rounds to nearest. For 0xFF8000 the sum is 19635
          // + 19200 + 0 + 128 = 38963, and shifting by 8 gives grey 152.
          const uint32_t grey = (((expected >> 16) & 0xFF) * 77 + ((expected >> 8) & 0xFF) * 150 +
                                 (expected & 0xFF) * 29 + 128) >>
                                8;
          // Multiplying by 0x010101 copies the grey into red, green and blue.
          expected = 0xFF000000u | grey * 0x010101u;
        }
        ASSERT_LE(ChannelDistance(texels[i], expected), c.tolerance)
            << members[member].first << " texel " << i;
      }
      KzTextureRelease(record);
    }
  }
}

TEST(TgaWriter, RunLengthPacketsStayWithinOneHundredAndTwentyEightTexels) {
  // A cell as wide as the picture leaves one colour across all 300 texels, so nothing but the
  // packet limit can end a run.
  const Picture flat = CheckerPicture(300, 1, 300, 0xFF112233, 0);
  const std::vector<uint8_t> file = WriteTga(flat, {.bits_per_pixel = 24, .run_length = true}).value();
  // Three repeat packets (128, 128, 44), each a header byte and one texel.
  EXPECT_EQ(file.size(), 18u + 3 * 4);
  // The low seven bits hold the count less one: 128 texels give 0xFF. Packets of 4 bytes start at
  // 18, 22 and 26, and the last holds 44 texels, hence 43.
  EXPECT_EQ(file[18], 0xFF);
  EXPECT_EQ(file[26], 0x80 | 43);
  // An unsupported depth and a picture without texels are both refused with an empty result.
  EXPECT_FALSE(WriteTga(flat, {.bits_per_pixel = 12}));
  EXPECT_FALSE(WriteTga(Picture{}));
}

}  // namespace
}  // namespace kwal::datagen
