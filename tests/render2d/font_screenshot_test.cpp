// Japanese text in both fonts drawn on the real OpenGL device (headless)
// through the game's atlas backend: glyphs rasterised from IPAGothic into the
// atlas textures, put as sprites, queued and drawn at the end of the pass,
// compared with a committed golden picture.
// KWAL_UPDATE_GOLDENS=1 rewrites the picture.
#include <gtest/gtest.h>

#include "engine/frame_pacer.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/screen_scale.h"
#include "platform/gfx/gl_system.h"
#include "render2d/font_fixture.h"
#include "render2d/font_mgr_class.h"
#include "render2d/font_texture_backend.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kWidth = testing::Headless2DScreen::kWidth;
constexpr uint32_t kBackground = 0xFF102030;

class FontScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    GetFramePacer().set_draw_flag(true);
  }
  void TearDown() override { screen_.Stop(); }

  testing::Headless2DScreen screen_;
};

TEST_F(FontScreenshotTest, JapaneseTextInBothFonts) {
  TextureFontBackend backend;
  FontMgrClass large(&backend);
  FontMgrClass small(&backend);
  ASSERT_EQ(large.Create(screen_.device(), 32, 32, kTestFace, 0), D3D_OK);
  ASSERT_EQ(small.Create(screen_.device(), 24, 24, kTestFace, 0), D3D_OK);

  const std::string greeting = Sjis("ようこそ！ＫＷＡＬへ");
  const std::string latin = Sjis("Typing 123 ｶﾀｶﾅ");
  const std::string question = Sjis("キーボードの準備はいいかな？");
  const std::string words = Sjis("漢字とかなの混じった文");
  large.CacheString(greeting.c_str(), false);
  large.CacheString(latin.c_str(), false);
  ASSERT_TRUE(large.UpdateTexture());
  small.CacheString(question.c_str(), true);
  small.CacheString(words.c_str(), true);

  testing::Headless2DScreen::BeginPass(kBackground);
  large.DrawString(40, 60, greeting.c_str(), 0xFFFFFFFF);
  large.DrawString(40, 110, latin.c_str(), 0xFFFFD040);
  small.DrawString(40, 200, question.c_str(), 0xFFFFFFFF);
  small.DrawStringSized(40, 250, 0.0001f, 36, 36, words.c_str(), 0xC080FF80);
  small.DrawStringCentered(320, 340, 0.0001f, 24, 24, question.c_str(), 0xFF80C0FF);
  EXPECT_GT(KzDrawListCount(), 40);
  ASSERT_TRUE(KzEndScene());

  RgbaImage image;
  ASSERT_TRUE(CaptureBackBuffer(screen_.device(), &image));
  large.Release();
  small.Release();
  ASSERT_EQ(image.width, kWidth);
  EXPECT_EQ(image.At(2, 2), kBackground);
  testing::ExpectMatchesGolden(image, "render2d", "japanese_text_in_both_fonts", 8, 64);
}

}  // namespace
}  // namespace kwal
