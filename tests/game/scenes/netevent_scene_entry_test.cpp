// Scene 32 through the game's own scene table: its entry builds the network
// event entrance's root and controller.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "game/scenes/game_frame_fixture.h"
#include "net/netevent/netevent_scene.h"
#include "net/web/web_browser.h"

namespace kwal {
namespace {

class NeteventSceneEntryTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    SetWebBrowserBackend(&pages_);
  }
  void TearDown() override {
    GameFrameTest::TearDown();
    SetWebBrowserBackend(nullptr);
  }
  RecordingWebBrowser pages_;
};

TEST_F(NeteventSceneEntryTest, TheSceneRunsTheEntranceRoot) {
  EXPECT_EQ(LivingNeteventScene(), nullptr);
  EnterSceneNow(kSceneNetEvent);
  Frame();
  ASSERT_NE(LivingNeteventScene(), nullptr);
  // Without an event server the entrance refuses at once and offers the way
  // back.
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_EQ(GetCurrentScene(), kSceneNetEvent);
  for (const std::string& call : pages_.calls) EXPECT_NE(call.rfind("open", 0), 0u) << call;
}

}  // namespace
}  // namespace kwal
