// The stand-in scenes on the display's recording device: each drawn frame
// prints the scene's number and name in the debug font, and the logo scene
// greets in both fonts.
#include "app/scenes/scene_stub.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/scenes/scene_machine.h"
#include "engine/frame_pacer.h"
#include "app/scenes/game_frame_fixture.h"
#include "render2d/font_char_codes.h"
#include "render3d/quads_2d.h"

namespace kwal {
namespace {

constexpr char kGlyphDraw[] = "DrawIndexedPrimitiveUP(5, 0, 4, 2, 101, 28)";
constexpr char kSpriteDraw[] = "DrawPrimitiveUP(5, 2, 32)";

class SceneStubTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    // The game's render-core start installs them; this fixture starts the
    // game without it.
    InstallQueuedQuadDrawers();
  }
};

int CharacterCount(const char* text) {
  int count = 0;
  uint16_t code = 0;
  while (NextCharCode(text, &code)) ++count;
  return count;
}

TEST_F(SceneStubTest, PrintsTheSceneNameOnDrawnFramesOnly) {
  EnterSceneNow(kSceneTitle);
  device().ClearCalls();
  Frame();
  EXPECT_EQ(device().CountCalls(kGlyphDraw), std::strlen("SCENE 5: title"));
  EXPECT_EQ(device().CountCalls(kSpriteDraw), 0u);

  device().ClearCalls();
  GetFramePacer().set_draw_flag(false);
  Frame();
  EXPECT_EQ(device().CountCalls(kGlyphDraw), 0u);
}

TEST_F(SceneStubTest, TheLogoSceneGreetsInBothFonts) {
  EnterSceneNow(kSceneLogo);
  device().ClearCalls();
  Frame();
  EXPECT_EQ(device().CountCalls(kGlyphDraw), std::strlen("SCENE 3: logo"));
  const size_t glyphs =
      static_cast<size_t>(CharacterCount(kStubGreetings[0]) + CharacterCount(kStubGreetings[1]));
  EXPECT_EQ(glyphs, 19u);
  EXPECT_EQ(device().CountCalls(kSpriteDraw), glyphs);

  EnterSceneNow(kSceneTitle);
  device().ClearCalls();
  Frame();
  EXPECT_EQ(device().CountCalls(kSpriteDraw), 0u);
}

}  // namespace
}  // namespace kwal
