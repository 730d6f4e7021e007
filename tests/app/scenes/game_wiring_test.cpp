// The services that the game's start-up wires together, tried on a started
// game: each test fails when a stand-in or a neutral default takes the place
// of the real code again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/loading/archive_files.h"
#include "app/scenes/game_frame_fixture.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "engine/load_queue.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

// The key of the "back" sound, sound id 2.
constexpr std::int32_t kBackSoundKey = 0x40BA9;

class GameWiringTest : public testing::GameFrameTest {
 protected:
  void TearDown() override {
    ClearArchiveReadError();
    GameFrameTest::TearDown();
  }

  // Runs frames until the boot loader has brought up the sound and the
  // archives and handed over to the next scene.
  void BootToTheNextScene() {
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
  }
};

TEST_F(GameWiringTest, TheReturnSoundOfTheSceneMachinePlaysThroughTheSoundEffects) {
  BootToTheNextScene();
  ASSERT_NE(GetSoundManager().ready, 0);
  ClearSeFrameList();
  ReturnToMainMenu();
  const SeSlotSet& slots = GetSeSlots(SeSet::kPlay);
  const auto slot = std::find_if(slots.begin(), slots.end(),
                                 [](const SeSlot& candidate) { return candidate.key == kBackSoundKey; });
  ASSERT_NE(slot, slots.end());
  EXPECT_NE(slot->buffer, nullptr);
}

TEST_F(GameWiringTest, TheEffectTablesFollowTheCurrentStage) {
  SetStageNumber(3);
  EXPECT_EQ(GetSoundStageNumber(), 3);
  SetStageNumber(0);
}

TEST_F(GameWiringTest, AnArchiveReadErrorDropsTheQueuedRequests) {
  static int handled = 0;
  handled = 0;
  ASSERT_TRUE(RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, [](const LoadJob&) {
    ++handled;
    return kLoadResultFinished;
  }));
  ASSERT_EQ(EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, 1), kEnqueueQueued);
  ASSERT_EQ(EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, 2), kEnqueueQueued);
  // A read that cannot even start polls as the kit's error state.
  GetArchiveReadStatus(nullptr);
  ASSERT_TRUE(IsArchiveReadErrorRaised());
  StepLoadQueue();
  EXPECT_EQ(GetLoadQueuePending(), 0);
  EXPECT_EQ(handled, 0);
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, nullptr));
}

}  // namespace
}  // namespace kwal
