// The stand-in scenes on the display's recording device: each drawn frame
// prints the scene's number and name in the debug font.
#include "app/scenes/scene_stub.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/scenes/scene_machine.h"
#include "engine/frame_pacer.h"
#include "game/scenes/game_frame_fixture.h"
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

TEST_F(SceneStubTest, PrintsTheSceneNameOnDrawnFramesOnly) {
  EnterSceneNow(kSceneNetEvent);
  device().ClearCalls();
  Frame();
  EXPECT_EQ(device().CountCalls(kGlyphDraw), std::strlen("SCENE 32: network event"));
  EXPECT_EQ(device().CountCalls(kSpriteDraw), 0u);

  device().ClearCalls();
  GetFramePacer().set_draw_flag(false);
  Frame();
  EXPECT_EQ(device().CountCalls(kGlyphDraw), 0u);
}

}  // namespace
}  // namespace kwal
