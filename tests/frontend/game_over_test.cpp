// The game over: its timer (skip window, pause, fade), the word's animation,
// the scene it leads to by stage, and the characters and flight it sets up
// for the sides that played.
#include <gtest/gtest.h>

#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/task_state.h"
#include "frontend/game_over/game_over_task.h"
#include "frontend/popup_fixture.h"
#include "gamestate/stage_number.h"
#include "stage/npc/npc_task.h"
#include "stage/play_end_globals.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

// Frames per second passed to the timer and fade functions; half a second is therefore 30 frames.
constexpr int kRate = 60;

// The timer counts down, and StepGameOverTimer updates both it and the pause memory in place. A
// skip that counts brings 409 straight to 2, leaving only the last frames to run. The pause memory
// holds a skip back for one more frame after the pause ends, so there the timer just drops from
// 300 to 299.
TEST(GameOverTimerTest, SkipPauseAndFadeFollowTheTimer) {
  struct Case {
    const char* name;
    std::int32_t timer;
    std::int32_t paused_last_frame;
    bool paused;
    bool skip;
    std::int32_t timer_after;
    std::int32_t paused_after;
  };
  const Case cases[] = {
      {"a plain frame", 300, 0, false, false, 299, 0},
      {"a skip in the first ten frames is ignored", 411, 0, false, true, 410, 0},
      {"the first skip that counts", 409, 0, false, true, 2, 0},
      {"a skip in the last frames changes nothing", 3, 0, false, true, 2, 0},
      {"the pause freezes the timer", 300, 0, true, false, 300, 1},
      {"no skip while paused", 300, 1, true, true, 300, 1},
      {"no skip in the frame after a pause", 300, 1, false, true, 299, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t timer = c.timer;
    std::int32_t paused_last_frame = c.paused_last_frame;
    StepGameOverTimer(timer, paused_last_frame, c.paused, c.skip, kRate);
    EXPECT_EQ(timer, c.timer_after);
    EXPECT_EQ(paused_last_frame, c.paused_after);
  }
}

// Inside the fade the alpha is (30 - timer) / 30: 0 at 30, 0.5 at 15, 29 / 30 at 1. Timers 31 and
// 0, on either side of it, give a negative value instead.
TEST(GameOverTimerTest, TheFadeCoversTheLastHalfSecond) {
  EXPECT_LT(GameOverFadeAlpha(31, kRate), 0.0f);
  EXPECT_FLOAT_EQ(GameOverFadeAlpha(30, kRate), 0.0f);
  EXPECT_FLOAT_EQ(GameOverFadeAlpha(15, kRate), 0.5f);
  EXPECT_NEAR(GameOverFadeAlpha(1, kRate), 29.0f / 30.0f, 1e-6);
  EXPECT_LT(GameOverFadeAlpha(0, kRate), 0.0f);
}

// For language 2 the sprite climbs from 163 at timer 44 to 170 at 30, while language 4 still has
// 163 at 22. Over timers 29 to 22 the word widens from 1 to 2.1 and flattens to 0.05 in eight
// steps; at 29, one step in, x is 1 + 1.1 / 8 = 1.1375. After that the width is 2.1 * (timer - 2)
// / 20, so 0.105 at timer 3.
TEST(GameOverWordTest, TheWordAnimatesInTheGamesLanguagesThenFlattensAndShrinks) {
  struct Case {
    std::int32_t timer;
    int language;
    int sprite;
    float scale_x;
    float scale_y;
  };
  const Case cases[] = {
      {420, 2, 163, 1.0f, 1.0f},
      {44, 2, 163, 1.0f, 1.0f},
      {43, 2, 164, 1.0f, 1.0f},
      {30, 2, 170, 1.0f, 1.0f},
      {29, 1, 170, 1.1f / 8 + 1, 0.05f + 7 * 0.95f / 8},
      {22, 4, 163, 1.1f + 1, 0.05f},
      {21, 2, 170, 19 * 2.1f / 20, 0.05f},
      {3, 2, 170, 2.1f / 20, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    EXPECT_EQ(GameOverSpriteIndex(c.timer, c.language), c.sprite);
    float x = 0.0f;
    float y = 0.0f;
    GameOverSpriteScale(c.timer, &x, &y);
    EXPECT_NEAR(x, c.scale_x, 1e-5);
    EXPECT_NEAR(y, c.scale_y, 1e-5);
  }
}

// The cases fall into three groups. Stages such as 0, 5, 20 and 35 follow the entry: -1 leads to
// 28, zero or more to 26. Stage 7 ignores the entry and follows the saved flag. Stages 10, 19, 36
// and 52 lead to 26 even with entry -1 and no saved profile.
TEST(GameOverNextSceneTest, ThePlayGoesBackToTheScreenItCameFrom) {
  struct Case {
    int stage;
    std::int32_t entry;  // game variable 4
    bool saved;
    int scene;
  };
  const Case cases[] = {
      {0, -1, false, 28},
      {5, 0, true, 26},
      {20, -1, true, 28},
      {35, 2, false, 26},
      {7, -1, true, 26},
      {7, 0, false, 28},
      {10, -1, false, 26},
      {19, -1, true, 26},
      {36, -1, false, 26},
      {52, -1, false, 26},
      // Stages the screen has no successor for go back as a story would.
      {6, -1, false, 28},
      {6, 0, true, 26},
      {53, -1, true, 28},
      {80, 1, false, 26},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameOverNextScene(c.stage, c.entry, c.saved), c.scene)
        << "stage " << c.stage << " entry " << c.entry;
  }
}

// Side records, stage number and scene request are global, so they are set to known values around
// each test. Both sides begin with flags 0, not having played, and a test sets the flags of those
// that did.
class GameOverTaskTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    RequestScene(-1);
    for (int side = 0; side < 2; ++side) {
      GetSideRecord(side).flags = 0;
      GetSideRecord(side).state = 9;
    }
  }
  void TearDown() override {
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    RequestScene(-1);
    SetStageNumber(0);
  }
  GameOverTask* Start() {
    // The base fixture's list is replaced by one that holds the game over, so it has to be killed
    // first, while list_ still points at it.
    KillTaskList(list_);
    static GameOverTask* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_,
                     [](SYSTEM_TASK* head) { made = CreateTask<GameOverTask>(head, head->prev, head); });
    return made;
  }
};

TEST_F(GameOverTaskTest, OnlyTheSidesThatPlayedAreShown) {
  struct Case {
    const char* name;
    int stage;
    int flags0;
    int flags1;
    int npcs;
    std::int16_t path;
  };
  const Case cases[] = {
      {"side 0", 1, 1, 0, 1, GameOverCameraPath(1, 0)},
      {"side 1 only: path row 1", 1, 0, 1, 1, 195},
      {"both sides", 1, 1, 1, 2, GameOverCameraPath(3, 0)},
      {"stage 7: no characters and no flight", 7, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStageNumber(static_cast<std::int16_t>(c.stage));
    GetSideRecord(0).flags = c.flags0;
    GetSideRecord(1).flags = c.flags1;
    // Set again for each case, since creating the screen turns this 4 into 6 before any frame has
    // run.
    GetSideRecord(0).state = 4;
    auto* screen = Start();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetSideRecord(0).state, 6) << "a side out of the game is shown as such";
    EXPECT_EQ(GameOverTimer(), 420);
    // The characters and the camera path are set up in this first frame, not at creation, so they
    // can't be checked earlier.
    Frame();  // prep
    EXPECT_EQ(CountLiveNpcs(), c.npcs);
    EXPECT_EQ(screen->camera_path, c.path);
    KillTaskList(list_);
    list_ = nullptr;
    // An empty list takes the killed one's place, because the next Start() and the teardown expect
    // a live list to kill.
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
}

TEST_F(GameOverTaskTest, TheEndComesOnceAndRequestsTheNextScene) {
  SetStageNumber(7);
  GetSideRecord(0).flags = 1;
  auto* screen = Start();
  Frame();
  // Jumps close to the end instead of running the full 420 frames. The three frames that follow
  // take the timer from 3 to 2, where the stop flags go up, then to 1, and then to the end.
  GameOverTimer() = 3;
  PlayStopFlags() = {0, 0};
  Frame();
  EXPECT_EQ(GameOverTimer(), 2);
  EXPECT_EQ(PlayStopFlags()[0], 1) << "objects and camera stop two frames before the end";
  EXPECT_EQ(PlayStopFlags()[1], 1);
  Frame();
  EXPECT_FALSE(screen->ended);
  Frame();
  EXPECT_TRUE(screen->ended);
  EXPECT_EQ(GetPendingSceneRequest(), 28) << "stage 7 as the guest";
  // With the first request cleared, another frame shows that the ended screen doesn't make a
  // second one.
  RequestScene(-1);
  Frame();
  EXPECT_EQ(GetPendingSceneRequest(), -1) << "only once";
}

}  // namespace
}  // namespace kwal
