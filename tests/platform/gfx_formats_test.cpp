// Vertex layouts of FVF codes and the memory size of texture levels.
#include <gtest/gtest.h>

#include "platform/gfx/d3d_constants.h"
#include "platform/gfx/d3d_format.h"
#include "platform/gfx/fvf_layout.h"

namespace kwal::platform {
namespace {

// An offset of -1 means the component is absent. Offsets are running sums: for 0x1D2 the position
// takes 12 bytes, the normal 12, diffuse and specular 4 each and one coordinate pair 8, so they
// start at 12, 24, 28 and 32 and the stride is 40.
TEST(FvfLayoutTest, ComponentsArePackedInDirect3DOrder) {
  struct Case {
    uint32_t fvf;
    uint32_t stride;
    int32_t normal;
    int32_t diffuse;
    int32_t specular;
    uint32_t sets;
    uint32_t first_texcoord;
  };
  // The formats the game's Parts name.
  const Case cases[] = {
      {0x002, 12, -1, -1, -1, 0, 0},   // shadow volumes: position only
      {0x044, 20, -1, 16, -1, 0, 0},   // shadow darkening quad
      {0x112, 32, 12, -1, -1, 1, 24},  // model vertices
      {0x144, 28, -1, 16, -1, 1, 20},  // text printer
      {0x1C2, 28, -1, 12, 16, 1, 20},  // pre-lit model vertices
      {0x1C4, 32, -1, 16, 20, 1, 24},  // 2D quads
      {0x1D2, 40, 12, 24, 28, 1, 32},  // lit and coloured model vertices
  };
  for (const Case& c : cases) {
    const FvfLayout layout = DecodeFvf(c.fvf);
    ASSERT_TRUE(layout.valid) << std::hex << c.fvf;
    EXPECT_EQ(layout.stride, c.stride) << std::hex << c.fvf;
    EXPECT_EQ(layout.normal_offset, c.normal) << std::hex << c.fvf;
    EXPECT_EQ(layout.diffuse_offset, c.diffuse) << std::hex << c.fvf;
    EXPECT_EQ(layout.specular_offset, c.specular) << std::hex << c.fvf;
    EXPECT_EQ(layout.texcoord_sets, c.sets) << std::hex << c.fvf;
    // Without a coordinate set the first offset has no defined value to compare.
    if (c.sets > 0) {
      EXPECT_EQ(layout.texcoord_offset[0], c.first_texcoord) << std::hex << c.fvf;
    }
    EXPECT_EQ(layout.pretransformed, (c.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW);
  }
}

TEST(FvfLayoutTest, CoordinateSetSizesBlendWeightsAndInvalidCodes) {
  // Position and two weights take 12 + 8 = 20 bytes. Set 0 has three floats (12 bytes), set 1
  // keeps the default of two (8) and set 2 has one (4), so set 1 starts at 32 and the stride is
  // 44.
  const uint32_t fvf = D3DFVF_XYZB2 | D3DFVF_TEX3 | D3DFVF_TEXCOORDSIZE3(0) | D3DFVF_TEXCOORDSIZE1(2);
  const FvfLayout layout = DecodeFvf(fvf);
  ASSERT_TRUE(layout.valid);
  EXPECT_EQ(layout.blend_weights, 2u);
  EXPECT_EQ(layout.texcoord_size[0], 3u);
  EXPECT_EQ(layout.texcoord_size[1], 2u);
  EXPECT_EQ(layout.texcoord_size[2], 1u);
  EXPECT_EQ(layout.texcoord_offset[1], 20u + 12u);
  EXPECT_EQ(layout.stride, 20u + 12u + 8u + 4u);
  EXPECT_FALSE(DecodeFvf(D3DFVF_DIFFUSE).valid);      // no position
  EXPECT_FALSE(DecodeFvf(D3DFVF_XYZ | 0x900).valid);  // nine coordinate sets
  EXPECT_EQ(FvfVertexSize(0x1C4), 32u);
  EXPECT_EQ(FvfVertexSize(0), 0u);
}

TEST(TextureFormatTest, LevelSizesFollowTexelAndBlockSizes) {
  struct Case {
    D3DFORMAT format;
    uint32_t width;
    uint32_t height;
    uint32_t pitch;
    uint32_t rows;
  };
  // Compressed formats count in 4 x 4 blocks, rounded up. DXT5 at 5 x 5 needs two blocks each way,
  // so the pitch is 2 x 16 = 32 over 2 rows; a 1 x 1 DXT3 level still takes a whole 16-byte block.
  const Case cases[] = {
      {D3DFMT_A8R8G8B8, 64, 32, 256, 32}, {D3DFMT_R5G6B5, 10, 3, 20, 3},
      {D3DFMT_A4R4G4B4, 1, 1, 2, 1},      {D3DFMT_L8, 7, 5, 7, 5},
      {D3DFMT_DXT1, 8, 8, 16, 2},         {D3DFMT_DXT5, 5, 5, 32, 2},
      {D3DFMT_DXT3, 1, 1, 16, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelPitch(c.format, c.width), c.pitch) << c.format;
    EXPECT_EQ(LevelRows(c.format, c.height), c.rows) << c.format;
    EXPECT_EQ(LevelByteSize(c.format, c.width, c.height), static_cast<size_t>(c.pitch) * c.rows) << c.format;
  }
  // A format that is not in the table has size 0.
  EXPECT_EQ(LevelByteSize(static_cast<D3DFORMAT>(999), 4, 4), 0u);
  // The longer side sets the chain: 256, 128, 64 and so on down to 1 is nine levels.
  EXPECT_EQ(FullMipChainLength(256, 64), 9u);
  EXPECT_EQ(FullMipChainLength(1, 1), 1u);
  EXPECT_EQ(MipDimension(256, 3), 32u);
  // 64 shifted right by 8 would be 0; a level's side never goes below 1.
  EXPECT_EQ(MipDimension(64, 8), 1u);
  EXPECT_TRUE(IsDepthFormat(D3DFMT_D24S8));
  EXPECT_EQ(FindFormatInfo(D3DFMT_D24S8)->stencil_bits, 8);
  EXPECT_FALSE(IsDepthFormat(D3DFMT_X8R8G8B8));
}

}  // namespace
}  // namespace kwal::platform
