// Textures made from DDS and TGA images by the D3DX helpers, on the recording
// device and on the OpenGL device (whose own S3TC decoder checks the block
// codec from the outside).
#include "platform/gfx/d3dx_texture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3dx_fixture.h"
#include "platform/gfx/d3dx_filter.h"
#include "platform/gfx/d3dx_pixels.h"
#include "platform/gfx/recording_device.h"
#include "platform/gl_device_fixture.h"

namespace kwal::platform {
namespace {

using testing::DdsFile;
using testing::SmoothPicture;

// Decodes one level to 0xAARRGGBB texels, following the pitch the lock reports, so levels of
// different formats can be compared as pictures. The checks inside are EXPECT, since ASSERT can't
// be used in a function that returns a value.
std::vector<uint32_t> LevelTexels(GfxTexture* texture, uint32_t level) {
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(level, &desc);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  std::vector<uint32_t> texels(static_cast<size_t>(desc.Width) * desc.Height);
  ReadArgbTexels(desc.Format, static_cast<const uint8_t*>(locked.pBits), static_cast<uint32_t>(locked.Pitch),
                 desc.Width, desc.Height, texels.data());
  texture->UnlockRect(level);
  return texels;
}

// Returns the stored bytes without decoding, for tests that need an exact copy. It takes one
// contiguous run from the start of the lock, so it relies on rows that follow each other without
// padding.
std::vector<uint8_t> LevelBytes(GfxTexture* texture, uint32_t level) {
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(level, &desc);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  const auto* bytes = static_cast<const uint8_t*>(locked.pBits);
  // The copy is made before the unlock because pBits is only valid while the level is locked.
  std::vector<uint8_t> copy(bytes, bytes + LevelByteSize(desc.Format, desc.Width, desc.Height));
  texture->UnlockRect(level);
  return copy;
}

class D3dxTextureTest : public ::testing::Test {
 protected:
  D3dxTextureTest() {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    device_ = RecordingDevice::Create(parameters, D3DCAPS8{});
  }
  ~D3dxTextureTest() override { device_->Release(); }

  // Loads an image on the recording device and reports a failure with the loader's own message. It
  // doesn't stop the test, so callers check the result for null, and they own the reference they
  // get.
  GfxTexture* Create(const std::vector<uint8_t>& file, uint32_t width, uint32_t height, uint32_t levels,
                     D3DFORMAT format, D3DXIMAGE_INFO* info = nullptr) {
    GfxTexture* texture = nullptr;
    std::string error;
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, file.data(), static_cast<uint32_t>(file.size()),
                                                  width, height, levels, 0, format, D3DPOOL_MANAGED, info,
                                                  &texture, &error),
              D3D_OK)
        << error;
    return texture;
  }

  RecordingDevice* device_;
};

TEST_F(D3dxTextureTest, LevelsAtTheirOwnSizeAndFormatAreCopied) {
  // The 16 x 8 picture has 4 x 2 blocks of 16 bytes, 128 in all; the 8 x 4 level takes 32 and the
  // 4 x 2 level a single block of 16. The byte ranges compared below come from these sizes.
  const std::vector<uint8_t> file = DdsFile(D3DFMT_DXT5, 16, 8, SmoothPicture(16, 8), 3);
  D3DXIMAGE_INFO info;
  // With default sizes and an unknown format the file decides both, so the loader has no reason to
  // decode the blocks. Encoding them again could change bytes, which the exact comparison would
  // show.
  GfxTexture* texture = Create(file, D3DX_DEFAULT, D3DX_DEFAULT, 3, D3DFMT_UNKNOWN, &info);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(info.Width, 16u);
  EXPECT_EQ(info.MipLevels, 3u);
  EXPECT_EQ(info.Format, D3DFMT_DXT5);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_DDS);
  const uint8_t* data = file.data() + 128;
  EXPECT_EQ(LevelBytes(texture, 0), std::vector<uint8_t>(data, data + 128));
  EXPECT_EQ(LevelBytes(texture, 1), std::vector<uint8_t>(data + 128, data + 160));
  EXPECT_EQ(LevelBytes(texture, 2), std::vector<uint8_t>(data + 160, data + 176));
  texture->Release();
}

TEST_F(D3dxTextureTest, MissingLevelsAreBoxFilteredFromTheLevelAbove) {
  const std::vector<uint32_t> picture = SmoothPicture(8, 8);
  // A level count of 0 asks for the full chain: 8, 4, 2 and 1 make four levels, of which the file
  // holds only the first.
  GfxTexture* texture = Create(DdsFile(D3DFMT_A8R8G8B8, 8, 8, picture), 0, 0, 0, D3DFMT_UNKNOWN);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->GetLevelCount(), 4u);
  std::vector<uint32_t> expected = picture;
  for (uint32_t level = 1; level < 4; ++level) {
    // The expected level is carried from one pass to the next, so each is filtered from the level
    // above, with its rounding, and not straight from the picture.
    expected = BoxFilterHalf(expected.data(), 8 >> (level - 1), 8 >> (level - 1));
    EXPECT_EQ(LevelTexels(texture, level), expected) << level;
  }
  texture->Release();
}

TEST_F(D3dxTextureTest, OtherSizesAreScaledAndOtherFormatsConverted) {
  const std::vector<uint32_t> picture = SmoothPicture(8, 8);
  // Width and height scale separately: going from 8 x 8 to 4 x 2, each result texel averages an
  // area 2 wide and 4 high.
  GfxTexture* half = Create(DdsFile(D3DFMT_A8R8G8B8, 8, 8, picture), 4, 2, 1, D3DFMT_UNKNOWN);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(LevelTexels(half, 0), BoxFilter(picture.data(), 8, 8, 4, 2));
  half->Release();

  const std::vector<uint8_t> dxt = DdsFile(D3DFMT_DXT5, 8, 8, picture);
  std::vector<uint32_t> decoded(64);
  // The expectation is the decoded file, not the picture, because DXT5 has already lost some
  // precision. The load must add no further change.
  ReadArgbTexels(D3DFMT_DXT5, dxt.data() + 128, LevelPitch(D3DFMT_DXT5, 8), 8, 8, decoded.data());
  GfxTexture* plain = Create(dxt, 0, 0, 1, D3DFMT_A8R8G8B8);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(LevelTexels(plain, 0), decoded);
  plain->Release();
}

TEST_F(D3dxTextureTest, TgaImagesLoadAtTheirSize) {
  // Type 2 is uncompressed true colour. Descriptor 0x28 declares 8 alpha bits and a top-left
  // origin, so the rows need no flipping.
  std::vector<uint8_t> file = testing::TgaHeader(2, 2, 1, 32, 0x28);
  // Pixels are stored as blue, green, red, alpha: 30 20 10 80 reads as 0x80102030.
  file.insert(file.end(), {0x30, 0x20, 0x10, 0x80, 0x03, 0x02, 0x01, 0xFF});
  D3DXIMAGE_INFO info;
  ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(file.data(), static_cast<uint32_t>(file.size()), &info), D3D_OK);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_TGA);
  EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
  GfxTexture* texture = Create(file, info.Width, info.Height, info.MipLevels, info.Format);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(LevelTexels(texture, 0), (std::vector<uint32_t>{0x80102030, 0xFF010203}));
  texture->Release();
}

TEST_F(D3dxTextureTest, DamagedImagesAndRefusedTexturesGiveTheirErrors) {
  std::vector<uint8_t> file = DdsFile(D3DFMT_DXT1, 8, 8, SmoothPicture(8, 8));
  // One missing byte is enough: the last block of the only level is now incomplete.
  file.resize(file.size() - 1);
  GfxTexture* texture = nullptr;
  std::string error;
  EXPECT_EQ(
      D3DXCreateTextureFromFileInMemoryEx(device_, file.data(), static_cast<uint32_t>(file.size()), 0, 0, 1,
                                          0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, nullptr, &texture, &error),
      D3DXERR_INVALIDDATA);
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
  EXPECT_EQ(texture, nullptr);
  D3DXIMAGE_INFO info;
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(file.data(), 0, &info), D3DXERR_INVALIDDATA);

  // The file is whole again, so the only thing that can fail now is the device, and its error code
  // must come through unchanged.
  file = DdsFile(D3DFMT_DXT1, 8, 8, SmoothPicture(8, 8));
  device_->FailNextCreate(D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(
      D3DXCreateTextureFromFileInMemoryEx(device_, file.data(), static_cast<uint32_t>(file.size()), 0, 0, 1,
                                          0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, nullptr, &texture, &error),
      D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(device_->CountCalls("CreateTexture("), 1u);  // only a refused format is replaced
}

TEST_F(D3dxTextureTest, SurfacesLoadFromMemoryAndFromOtherSurfaces) {
  GfxTexture* texture = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 2, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &texture), D3D_OK);
  GfxSurface* top = nullptr;
  GfxSurface* below = nullptr;
  texture->GetSurfaceLevel(0, &top);
  texture->GetSurfaceLevel(1, &below);
  std::vector<uint32_t> memory(16, 0xFFFF0000);
  // These indices are the top left 2 x 2 quarter. Every 2 x 2 block is then one colour, so halving
  // mixes nothing, and pure red and blue survive 5:6:5 exactly.
  for (int i : {0, 1, 4, 5}) memory[i] = 0xFF0000FF;
  // The 16 is the pitch in bytes: four texels of four bytes.
  ASSERT_EQ(D3DXLoadSurfaceFromMemory(top, memory.data(), D3DFMT_A8R8G8B8, 16, 4, 4), D3D_OK);
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(below, top), D3D_OK);
  EXPECT_EQ(LevelTexels(texture, 1), (std::vector<uint32_t>{0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000}));
  EXPECT_EQ(D3DXLoadSurfaceFromMemory(top, memory.data(), D3DFMT_P8, 4, 4, 4), D3DERR_INVALIDCALL);
  // GetSurfaceLevel hands out a reference for each surface, so both are released as well as the
  // texture.
  top->Release();
  below->Release();
  texture->Release();
}

class D3dxOpenGlTest : public testing::HeadlessDeviceTest {
 protected:
  // The back buffer matches the 16 x 16 picture, which is what lets a full-screen quad show one
  // texel per pixel.
  uint32_t width() const override { return 16; }
  uint32_t height() const override { return 16; }

  // Draws the texture over the whole back buffer, one texel per pixel, and
  // reads it back; `alpha` shows the texture's alpha as grey.
  RgbaImage DrawTexelForTexel(GfxTexture* texture, bool alpha) {
    device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // Depth, culling, blending and alpha test are turned off so that each pixel is the sampled
    // texel. Blending, for one, would mix faint texels with the black background.
    device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device()->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device()->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    device()->SetTexture(0, texture);
    // Point sampling keeps neighbouring texels out of the result.
    device()->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device()->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    // Replicating alpha into the colour channels makes it readable from the colour output,
    // whatever the back buffer does with alpha.
    device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE | (alpha ? D3DTA_ALPHAREPLICATE : 0));
    device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device()->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    // Direct3D 8 puts pixel centres at whole coordinates, so the quad runs from -0.5 to 15.5.
    // Pixel 3 then samples at (3 + 0.5) / 16, the centre of texel 3; without the half-pixel shift,
    // samples would fall on texel borders. The same size serves both axes, so the back buffer must
    // be square.
    const float size = static_cast<float>(width()) - 0.5f;
    const testing::TlVertex quad[] = {{-0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                      {size, -0.5f, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                                      {-0.5f, size, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                                      {size, size, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
    device()->SetVertexShader(testing::kTlFvf);
    EXPECT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(testing::TlVertex)), D3D_OK);
    // Stage 0 is emptied so that the texture is no longer bound when the caller releases it.
    device()->SetTexture(0, nullptr);
    return Capture();
  }
};

TEST_F(D3dxOpenGlTest, TheDriversS3tcDecoderSeesTheBlocksAsOursDoes) {
  const std::vector<uint32_t> picture = SmoothPicture(16, 16);
  for (const D3DFORMAT format : {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
    const std::vector<uint8_t> file = DdsFile(format, 16, 16, picture);
    std::vector<uint32_t> ours(256);
    // Our decoder reads the same blocks that the texture is loaded from, so encoding losses are on
    // both sides and only the decoding is compared.
    ReadArgbTexels(format, file.data() + 128, LevelPitch(format, 16), 16, 16, ours.data());
    GfxTexture* texture = nullptr;
    ASSERT_EQ(
        D3DXCreateTextureFromFileInMemoryEx(device(), file.data(), static_cast<uint32_t>(file.size()), 0, 0,
                                            1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, nullptr, &texture),
        D3D_OK);
    const RgbaImage colour = DrawTexelForTexel(texture, false);
    const RgbaImage alpha = DrawTexelForTexel(texture, true);
    int worst = 0;
    for (uint32_t y = 0; y < 16; ++y) {
      for (uint32_t x = 0; x < 16; ++x) {
        const uint32_t expected = ours[y * 16 + x];
        // Colour and alpha come from separate draws and are joined into one texel. The alpha draw
        // is grey, so its low byte is as good as any other colour channel.
        const uint32_t drawn = (colour.At(x, y) & 0x00FFFFFF) | ((alpha.At(x, y) & 0xFF) << 24);
        worst = std::max(worst, testing::ChannelDistance(drawn, expected));
      }
    }
    // The small tolerance allows for decoders that round interpolated colours differently; a wrong
    // index or endpoint order would miss by far more.
    EXPECT_LE(worst, 3) << "format " << std::hex << format;
    texture->Release();
  }
}

// A loaded image is held by OpenGL alone; a later lock reads it back as it
// was written, and what the lock writes is kept.
TEST_F(D3dxOpenGlTest, ALoadedImageLivesInOpenGlAndALockReadsItBack) {
  const std::vector<uint32_t> picture = SmoothPicture(16, 8);
  for (const D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5,
                                 D3DFMT_A4R4G4B4, D3DFMT_L8, D3DFMT_DXT1, D3DFMT_DXT5}) {
    SCOPED_TRACE(::testing::Message() << "format " << std::hex << format);
    const std::vector<uint8_t> file = DdsFile(format, 16, 8, picture, 3);
    GfxTexture* texture = nullptr;
    ASSERT_EQ(
        D3DXCreateTextureFromFileInMemoryEx(device(), file.data(), static_cast<uint32_t>(file.size()), 0, 0,
                                            3, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, nullptr, &texture),
        D3D_OK);
    // Whether a level has a copy in memory is asked of the OpenGL class, so the cast also proves
    // which kind of texture the loader made.
    auto* gl_texture = dynamic_cast<GlTexture*>(texture);
    ASSERT_NE(gl_texture, nullptr);
    // Levels follow the 128-byte header without gaps. For DXT1 they take 64, 16 and 8 bytes, so
    // they start at 128, 192 and 208.
    size_t offset = 128;
    for (uint32_t level = 0; level < 3; ++level) {
      // This has to come before LevelBytes, whose lock is what reads the image back from OpenGL.
      EXPECT_FALSE(gl_texture->HasMemoryCopy(level)) << level;
      const size_t size = LevelByteSize(format, 16u >> level, 8u >> level);
      // The bytes must match exactly, including the unused bits of formats such as X8R8G8B8, which
      // the file's writer sets to ones.
      EXPECT_EQ(LevelBytes(texture, level), std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(offset),
                                                                 file.begin() + static_cast<std::ptrdiff_t>(offset + size)))
          << level;
      offset += size;
    }
    D3DLOCKED_RECT locked{};
    // Without the read-only flag this lock may write, so its changes have to survive the unlock.
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    std::vector<uint8_t> written = LevelBytes(texture, 1);  // another level, read while this one is locked
    // XOR with a non-zero value is sure to change the byte, whatever the format stored there.
    static_cast<uint8_t*>(locked.pBits)[0] ^= 0x5A;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_TRUE(gl_texture->HasMemoryCopy(0));
    std::vector<uint8_t> expected(file.begin() + 128,
                                  file.begin() + 128 + static_cast<std::ptrdiff_t>(LevelByteSize(format, 16, 8)));
    // The same flip on the file's bytes gives the expected level: one byte differs and the rest
    // must be as loaded.
    expected[0] ^= 0x5A;
    EXPECT_EQ(LevelBytes(texture, 0), expected);
    // Writing level 0 must leave level 1 as it was when read during the lock.
    EXPECT_EQ(LevelBytes(texture, 1), written);
    texture->Release();
  }
}

TEST_F(D3dxOpenGlTest, AFormatTheDeviceLacksIsReplacedByTheNearestOne) {
  const std::vector<uint32_t> picture = SmoothPicture(4, 4);
  // The 24-bit format has no alpha, so the picture's alpha is already lost in the file.
  const std::vector<uint8_t> file = DdsFile(D3DFMT_R8G8B8, 4, 4, picture);
  GfxTexture* texture = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device(), file.data(), static_cast<uint32_t>(file.size()), 0,
                                                0, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, nullptr, &texture),
            D3D_OK);
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
  // The replacement still has 8 bits for each colour, so colours must come back exactly, with
  // every texel opaque.
  std::vector<uint32_t> opaque = picture;
  for (uint32_t& texel : opaque) texel |= 0xFF000000u;
  EXPECT_EQ(LevelTexels(texture, 0), opaque);
  texture->Release();
}

}  // namespace
}  // namespace kwal::platform
