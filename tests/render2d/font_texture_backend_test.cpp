// The game's atlas backend: atlas textures are texture records of
// KzCreateTexture, glyph uploads reach the record's device texture, and the
// glyphs are put through DrawSprite (queued, or at once while overlay
// drawing).
#include "render2d/font_texture_backend.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/frame_pacer.h"
#include "platform/gfx/recording_device.h"
#include "render2d/font_fixture.h"
#include "render2d/font_mgr_class.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/texture_device.h"

namespace kwal {
namespace {

using namespace platform;

// Sets up the global render state around a recording device for each test. The device is
// registered with the render core and the texture device before a test creates any atlas, and the
// destructor takes those registrations back.
class TextureFontBackendTest : public ::testing::Test {
 protected:
  TextureFontBackendTest() {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 640;
    parameters.BackBufferHeight = 480;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    device_ = RecordingDevice::Create(parameters, D3DCAPS8{});
    KzGraphicsInit(RenderApplication{});
    KzSetDevice(device_);
    TextureDevice textures;
    textures.device = device_;
    SetTextureDevice(textures);
    GetFramePacer().set_draw_flag(true);
  }
  ~TextureFontBackendTest() override {
    // The overlay switch is global and one test turns it on, so it is put back for the tests that
    // follow. Queue, bindings and both device registrations are cleared before Release, so that
    // none of them still refers to the device afterwards.
    KzOverlayDraw = 0;
    KzResetDrawList();
    KzUnbindAll();
    SetTextureDevice({});
    KzSetDevice(nullptr);
    device_->Release();
  }

  static bool OnRing(const KzTexture* record) {
    // Compares addresses without following the pointer, so it may be asked about a record that has
    // already been released.
    const std::vector<KzTexture*> records = TextureRecords();
    return std::find(records.begin(), records.end(), record) != records.end();
  }

  RecordingDevice* device_ = nullptr;
};

TEST_F(TextureFontBackendTest, AtlasesAreTextureRecordsInTheAskedFormat) {
  TextureFontBackend backend;
  FontAtlasTexture* atlas = backend.CreateAtlasTexture(512, 512, 0x40 | 0x100 | 0x1);
  ASSERT_NE(atlas, nullptr);
  ASSERT_NE(atlas->record, nullptr);
  EXPECT_TRUE(OnRing(atlas->record));
  EXPECT_EQ(atlas->width, 512);
  EXPECT_EQ(KzTextureGetHeight(atlas->record), 512);
  auto* texture = static_cast<GfxTexture*>(backend.AtlasDeviceTexture(atlas));
  ASSERT_EQ(texture, KzTextureGetDeviceTexture(atlas->record));
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
  EXPECT_EQ(desc.Usage, static_cast<uint32_t>(D3DUSAGE_RENDERTARGET));

  // Kept in a local because atlas must not be read once it has been released.
  KzTexture* record = atlas->record;
  backend.ReleaseAtlasTexture(atlas);
  EXPECT_FALSE(OnRing(record));
  EXPECT_EQ(backend.live_atlases(), 0u);
}

TEST_F(TextureFontBackendTest, RefusedTexturesGiveNoAtlas) {
  TextureFontBackend backend;
  // Makes the device refuse the next creation, so the backend has to return null without counting
  // a live atlas.
  device_->FailNextCreate(D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(backend.CreateAtlasTexture(512, 512, 0x41), nullptr);
  EXPECT_EQ(backend.live_atlases(), 0u);
}

TEST_F(TextureFontBackendTest, FontGlyphsAreQueuedSpritesOfTheAtlas) {
  TextureFontBackend backend;
  // Declared after the backend, so the font is destroyed first and its backend pointer stays valid
  // throughout.
  FontMgrClass font(&backend);
  ASSERT_EQ(font.Create(device_, 24, 24, kTestFace, 0), D3D_OK);
  const std::string text = Sjis("あA");
  font.CacheString(text.c_str(), true);
  EXPECT_GE(device_->CountCalls("UpdateTexture"), 1u);

  font.DrawString(100, 40, text.c_str(), 0xFFFFFFFF);
  // One queued sprite per glyph, and no draw call reaches the device until the flush.
  EXPECT_EQ(KzDrawListCount(), 2);
  EXPECT_EQ(device_->CountCalls("DrawPrimitiveUP"), 0u);
  KzFlushDrawListAll();
  EXPECT_EQ(device_->CountCalls("DrawPrimitiveUP(5, 2, 32)"), 2u);

  KzOverlayDraw = 1;
  font.DrawString(100, 40, text.c_str(), 0xFFFFFFFF);
  EXPECT_EQ(KzDrawListCount(), 0);
  // The call count is never cleared here: two from the flush plus two drawn at once make four,
  // while the queue stays empty.
  EXPECT_EQ(device_->CountCalls("DrawPrimitiveUP(5, 2, 32)"), 4u);
  // Released by hand because the atlas count is checked before the font goes out of scope.
  font.Release();
  EXPECT_EQ(backend.live_atlases(), 0u);
}

}  // namespace
}  // namespace kwal
