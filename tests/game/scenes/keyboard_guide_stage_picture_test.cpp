// The keyboard guide as a player of the first stage sees it: a saved profile
// with the guide option on presses F12, the guide slides in along the
// screen's bottom and the 3D view, word boxes and display keep above it.
#include <gtest/gtest.h>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "modes/tutorial/keyboard_task.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr std::uint8_t kSavedSlot = 0;
constexpr int kShotFrame = 230;

TEST(KeyboardGuideStagePictureTest, F12ShowsTheGuideUnderTheSqueezedView) {
  testing::WholeProgramRun program;
  // An earlier game in this process left clone play on (the quick story
  // turns it on): a new game starts without it, and so offers the guide.
  SetCloneEnabled(true);
  SetCloneActive(true);
  std::int32_t top_at_shot = 0;
  const auto observer = [&](std::uint64_t step) {
    // The command line starts the guest: the stage must be built for the
    // saved profile with its guide option on.
    if (GetCurrentScene() != kSceneStagePlay) {
      SelectPlayerSlot(kSavedSlot);
      GetUserData().support = 1;
    }
    if (step == kShotFrame) top_at_shot = GetKeyboardViewport().top;
  };
  const std::string shot = "first_stage_with_keyboard_guide";
  const int status = program.Run({"--stage", "1", "--frames", std::to_string(kShotFrame + 1), "--replay",
                                  testing::TestFixture("game/fixtures/keyboard_guide_f12.replay"),
                                  "--screenshot", program.Shot(kShotFrame, shot)},
                                 observer);
  SelectGuestDefaults();
  ASSERT_EQ(status, 0);
  EXPECT_EQ(top_at_shot, kGuideTopIn);
  program.ExpectShot(shot);
}

}  // namespace
}  // namespace kwal
