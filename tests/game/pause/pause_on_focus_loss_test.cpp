// Losing the window's focus pauses a running stage: the window procedure
// puts a pause press into keyboard channel 0 and runs one more frame step of
// the game's own application, whose input poll comes before the game frame.
#include <gtest/gtest.h>

#include "app/input/keyboard_channels.h"
#include "game/pause/pause_fixture.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "game/shell/my_d3d_application.h"
#include "game/wiring/shell_services.h"
#include "game/shell/window_procedure.h"
#include "engine/frame_pacer.h"

namespace kwal {
namespace {

class PauseOnFocusLossTest : public testing::PauseTest {
 protected:
  void SetUp() override {
    PauseTest::SetUp();
    game_ = std::make_unique<CMyD3DApplication>(app_->settings, desktop_, user_.path());
    game_->display = display_.get();
    game_->window = &app_->scripted_window;
    game_->message_boxes = &app_->boxes;
    game_->panels = app_->panels;
    game_->ready = true;
    game_->active = true;
    WireShellServices(*game_);
    // The extra frame step runs without waiting for the frame time.
    GetFramePacer().set_frame_time(0.0f);
  }
  void TearDown() override {
    game_->display = nullptr;
    game_.reset();
    GetFramePacer().SetPacerDefaults();
    PauseTest::TearDown();
  }

  void LoseFocus() { WindowProcedure(*game_, {platform::MessageKind::kActivateApp, 0}); }

  std::unique_ptr<CMyD3DApplication> game_;
};

TEST_F(PauseOnFocusLossTest, LosingTheFocusInStagePlayPausesInTheExtraFrame) {
  StartStage();
  ASSERT_FALSE(IsPaused());
  LoseFocus();
  EXPECT_FALSE(game_->active);
  EXPECT_TRUE(IsPaused());
}

TEST_F(PauseOnFocusLossTest, LosingTheFocusElsewherePressesNoPause) {
  EnterSceneNow(kSceneTitle);
  LoseFocus();
  EXPECT_FALSE(game_->active);
  EXPECT_EQ(game_->panels[0].buttons & kPanelPause, 0);
}

}  // namespace
}  // namespace kwal
