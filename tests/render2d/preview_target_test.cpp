// The 3D preview's render target on the real OpenGL device (headless), at a
// back buffer of 800 x 600 so that its viewport and 2D scale differ from the
// screen's.
#include "render2d/preview_target.h"

#include <gtest/gtest.h>

#include "engine/frame_pacer.h"
#include "platform/gfx/gl_device.h"
#include "platform/gfx/screenshot.h"
#include "render2d/preview_lights.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;

class PreviewTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    GetFramePacer().set_draw_flag(true);
    ASSERT_EQ(CreatePreviewTarget(), 1);
    ASSERT_TRUE(HasPreviewTarget());
  }
  void TearDown() override {
    ReleasePreviewTarget();
    GetFramePacer().set_draw_flag(true);
    screen_.Stop();
  }

  // The size of the surface drawing goes to now.
  std::pair<uint32_t, uint32_t> RenderTargetSize() {
    GfxSurface* target = nullptr;
    EXPECT_TRUE(Succeeded(screen_.device()->GetRenderTarget(&target)));
    D3DSURFACE_DESC desc{};
    target->GetDesc(&desc);
    target->Release();
    return {desc.Width, desc.Height};
  }
  D3DVIEWPORT8 Viewport() {
    D3DVIEWPORT8 viewport{};
    screen_.device()->GetViewport(&viewport);
    return viewport;
  }

  testing::Headless2DScreen screen_{kWidth, kHeight};
};

TEST_F(PreviewTargetTest, DrawingGoesIntoTheTargetThroughItsViewportAndScaleAndBack) {
  KzSetViewport(0, 0, kWidth, kHeight);
  ASSERT_EQ(BeginPreviewRender(), 1);
  EXPECT_EQ(RenderTargetSize(), std::make_pair(1024u, 1024u));
  EXPECT_EQ(Viewport().Width, 640u);
  EXPECT_EQ(Viewport().Height, 480u);
  EXPECT_FLOAT_EQ(KzGet2DScale().scale_x, 640.0f / kWidth);
  EXPECT_FLOAT_EQ(KzGet2DScale().scale_y, 480.0f / kHeight);
  EXPECT_EQ(KzOverlayDraw, 1);
  EXPECT_EQ(KzPointSample2D, 1);
  uint32_t source = 0;
  uint32_t destination = 0;
  KzGetRenderState(D3DRS_SRCBLEND, &source);
  KzGetRenderState(D3DRS_DESTBLEND, &destination);
  EXPECT_EQ(source, static_cast<uint32_t>(D3DBLEND_ONE));
  EXPECT_EQ(destination, static_cast<uint32_t>(D3DBLEND_ZERO));

  ASSERT_EQ(EndPreviewRender(), 1);
  EXPECT_EQ(RenderTargetSize(), std::make_pair(kWidth, kHeight));
  EXPECT_EQ(Viewport().Width, kWidth);
  EXPECT_EQ(Viewport().Height, kHeight);
  EXPECT_FLOAT_EQ(KzGet2DScale().scale_x, 1.0f) << "the screen's own 2D scale comes back";
  EXPECT_FLOAT_EQ(KzGet2DScale().scale_y, 1.0f);
  EXPECT_EQ(KzOverlayDraw, 0);
  EXPECT_EQ(KzPointSample2D, 0);
  KzGetRenderState(D3DRS_SRCBLEND, &source);
  EXPECT_EQ(source, static_cast<uint32_t>(D3DBLEND_SRCALPHA));
}

// The target takes its 8 MB of device memory only when first asked for:
// frames that clear it or put its image leave a target never drawn into
// unmade, and the first drawing into it makes it.
TEST_F(PreviewTargetTest, ItsDeviceMemoryIsTakenOnlyWhenFirstAskedFor) {
  ASSERT_EQ(CreatePreviewTarget(), 1);
  EXPECT_FALSE(PreviewTargetMade());
  ClearPreviewTarget();
  DrawPreviewImage(0, 0, 64, 64, 0.5f, 0);
  EXPECT_EQ(EndPreviewRender(), 0);
  EXPECT_FALSE(PreviewTargetMade());
  ASSERT_EQ(BeginPreviewRender(), 1);
  EXPECT_TRUE(PreviewTargetMade());
  EXPECT_EQ(RenderTargetSize(), std::make_pair(static_cast<uint32_t>(kPreviewTargetSize),
                                               static_cast<uint32_t>(kPreviewTargetSize)));
  ASSERT_EQ(EndPreviewRender(), 1);
  EXPECT_EQ(RenderTargetSize(), std::make_pair(kWidth, kHeight));
  ReleasePreviewTarget();
  EXPECT_FALSE(PreviewTargetMade());
  EXPECT_FALSE(HasPreviewTarget()) << "released: not made again";
}

TEST_F(PreviewTargetTest, NothingChangesWithoutATargetOrOnAFrameThatDoesNotDraw) {
  GetFramePacer().set_draw_flag(false);
  EXPECT_EQ(BeginPreviewRender(), 0);
  GetFramePacer().set_draw_flag(true);
  ReleasePreviewTarget();
  EXPECT_EQ(BeginPreviewRender(), 0);
  EXPECT_EQ(EndPreviewRender(), 0);
  EXPECT_EQ(RenderTargetSize(), std::make_pair(kWidth, kHeight));
  EXPECT_EQ(KzOverlayDraw, 0);
}

// What is drawn into the target comes out upright where the screen puts the
// preview image: the target holds a red top half with a yellow corner over a
// blue bottom half, and the image shows its top-left 213 x 160 pixels.
TEST_F(PreviewTargetTest, ThePreviewImageShowsWhatWasDrawnIntoTheTarget) {
  screen_.BeginPass(0xFF202020);
  ClearPreviewTarget();
  ASSERT_EQ(BeginPreviewRender(), 1);
  const D3DRECT top{0, 0, 640, 240};
  const D3DRECT corner{0, 0, 160, 120};
  const D3DRECT bottom{0, 240, 640, 480};
  screen_.device()->Clear(1, &top, D3DCLEAR_TARGET, 0xFFC02020, 1.0f, 0);
  screen_.device()->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFE0E020, 1.0f, 0);
  screen_.device()->Clear(1, &bottom, D3DCLEAR_TARGET, 0xFF2040C0, 1.0f, 0);
  ASSERT_EQ(EndPreviewRender(), 1);
  DrawPreviewImage(200.0f, 120.0f, 213.0f, 160.0f, 0.001f, 5);
  KzFlushDrawListAll();
  ASSERT_TRUE(KzEndScene());
  RgbaImage image;
  ASSERT_TRUE(CaptureBackBuffer(screen_.device(), &image));
  testing::ExpectMatchesGolden(image, "render2d", "preview_image_on_the_screen", 8, 50);
}

// The image is drawn only while the target holds something drawn since it
// was made or cleared: an empty target is all transparent.
TEST_F(PreviewTargetTest, AnEmptyTargetPutsNothingOnTheScreen) {
  auto* gl = dynamic_cast<GlDevice*>(screen_.device());
  ASSERT_NE(gl, nullptr);
  screen_.BeginPass(0xFF202020);
  auto draws_of_the_image = [&] {
    const uint64_t before = gl->draw_count();
    DrawPreviewImage(0.0f, 0.0f, 640.0f, 480.0f, 0.001f, 5);
    KzFlushDrawListAll();
    return gl->draw_count() - before;
  };
  EXPECT_EQ(draws_of_the_image(), 0u) << "a new target";
  ASSERT_EQ(BeginPreviewRender(), 1);
  ASSERT_EQ(EndPreviewRender(), 1);
  EXPECT_EQ(draws_of_the_image(), 1u) << "drawn into";
  ClearPreviewTarget();
  EXPECT_EQ(draws_of_the_image(), 0u) << "cleared";
  ASSERT_TRUE(KzEndScene());
}

TEST_F(PreviewTargetTest, TheLightStackKeepsTheExtraLightAndAnEmptyPopChangesNothing) {
  GfxDevice* device = screen_.device();
  device->LightEnable(kSceneExtraLight, 1);
  PopSceneLights();  // nothing pushed
  int32_t on = 0;
  device->GetLightEnable(kSceneExtraLight, &on);
  EXPECT_NE(on, 0);

  PushSceneLights();
  EXPECT_EQ(GetSceneLightStackDepth(), 1u);
  device->GetLightEnable(kSceneExtraLight, &on);
  EXPECT_EQ(on, 0) << "the scene's lights are off while the preview draws";
  SetPreviewLight(1.0f, 0.9f, 0.8f, 1.0f, 0.0f, -1.0f, 0.0f);
  device->GetLightEnable(kPreviewLight, &on);
  EXPECT_NE(on, 0);
  PopSceneLights();
  EXPECT_EQ(GetSceneLightStackDepth(), 0u);
  device->GetLightEnable(kSceneExtraLight, &on);
  EXPECT_NE(on, 0);
  device->GetLightEnable(kPreviewLight, &on);
  EXPECT_EQ(on, 0);
}

}  // namespace
}  // namespace kwal
