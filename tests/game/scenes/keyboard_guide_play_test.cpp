// The keyboard guide in stage play on a started game: a saved profile with
// the guide option on slides it in with F12 in a story stage, and the 3D
// view keeps to the space above it.
#include <gtest/gtest.h>

#include <set>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "game/scenes/game_frame_fixture.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/keyboard_task.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/tutorial_globals.h"
#include "render3d/render_core.h"

namespace kwal {
namespace {

bool g_f12 = false;
bool F12(std::int32_t code) { return g_f12 && code == kF12Key; }
bool NotHeld(std::int32_t) { return false; }
void NoVoice(std::int32_t) {}
void NoStop() {}
bool Silent() { return false; }
constexpr LessonDevices kDevices{&F12, &NotHeld, &NoVoice, &NoStop, &Silent};

class KeyboardGuidePlayTest : public testing::GameFrameTest {
 protected:
  void TearDown() override {
    SetLessonDevices(nullptr);
    SelectGuestDefaults();
    GameFrameTest::TearDown();
  }
};

TEST_F(KeyboardGuidePlayTest, F12SlidesTheGuideInAndTheViewKeepsAboveIt) {
  for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) Frame();
  ASSERT_NE(GetCurrentScene(), kSceneBoot);
  SelectPlayerSlot(0);
  GetUserData().support = 1;
  SetStageNumber(1);
  EnterSceneNow(kSceneStagePlay);
  Frame();
  KeyboardTask* guide = GetTutorialGlobals().keyboard;
  ASSERT_NE(guide, nullptr) << "the stage build makes the guide";
  EXPECT_TRUE(IsOnScreenKeyboardOn());
  EXPECT_EQ(guide->hidden, 1);
  EXPECT_EQ(GetKeyboardViewport().top, kGuideTopOut);
  SetLessonDevices(&kDevices);
  g_f12 = true;
  Frame();
  g_f12 = false;
  EXPECT_EQ(guide->hidden, 0);
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_EQ(GetKeyboardViewport().top, kGuideTopIn);
  EXPECT_EQ(guide->y, static_cast<float>(kGuideTopIn));
  // The 3D view ends at the guide's top line: 352 of 480 lines.
  SetKeyboardViewport(0);
  platform::D3DVIEWPORT8 viewport{};
  device().GetViewport(&viewport);
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  KzGetBackBufferSize(&width, &height);
  EXPECT_EQ(viewport.Height, kGuideTopIn * height / 480);
  EXPECT_EQ(viewport.Width, width);
  SetKeyboardViewport(1);
}

}  // namespace
}  // namespace kwal
