/*
 * Checks which game variables each way back to a menu clears, which player slot it leaves selected
 * and which scene it requests. The variables, the slot and the pending request are global state,
 * so SetUp fills them with known values and TearDown puts them back. The scene change itself is
 * not run: the tests read just the pending request.
 */
#include "app/scenes/scene_returns.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/scene_machine.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"

namespace kwal {
namespace {

class SceneReturnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Key k gets 100 + k, so a key that reads -1 later must have been cleared by the call under
    // test.
    for (int key = 0; key <= 20; ++key) SetGameVar(key, 100 + key);
    SelectPlayerSlot(2);
    RequestScene(kNoSceneRequest);
  }
  void TearDown() override {
    ClearGameVars();
    SelectPlayerSlot(4);
    RequestScene(kNoSceneRequest);
    // Set by the last test and kept in a global, so it would otherwise carry over.
    g_backup_done = false;
  }

  // The keys 0 to 20 that now read -1.
  static std::vector<int> ClearedKeys() {
    std::vector<int> keys;
    for (int key = 0; key <= 20; ++key) {
      if (GetGameVar(key) == -1) keys.push_back(key);
    }
    return keys;
  }
};

TEST_F(SceneReturnsTest, ReturnToMainMenuMakesTheGuestCurrent) {
  ReturnToMainMenu();
  // Keys 0 and 5 to 18 keep their values.
  EXPECT_EQ(ClearedKeys(), (std::vector<int>{1, 2, 3, 4, 19, 20}));
  // SetUp selected slot 2, so reading 4 shows that the call changed the slot.
  EXPECT_EQ(GetPlayerSlot(), 4);
  EXPECT_EQ(GetPendingSceneRequest(), kSceneMainMenu);
}

TEST_F(SceneReturnsTest, ReturnToPlayerModeSelectKeepsTheProfile) {
  ReturnToPlayerModeSelect();
  // Nearly the reverse of the main menu's set: 0 to 3, 19 and 20 survive, and key 4 is the one
  // that both clear.
  EXPECT_EQ(ClearedKeys(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(GetPlayerSlot(), 2);
  EXPECT_EQ(GetPendingSceneRequest(), kScenePlayerModeSelect);
}

TEST_F(SceneReturnsTest, ReturnToTutorialMenuGoesBackToTheLessons) {
  ReturnToTutorialMenu();
  EXPECT_EQ(ClearedKeys(), (std::vector<int>{16, 17, 18}));
  EXPECT_EQ(GetPendingSceneRequest(), kSceneLessons);
}

TEST_F(SceneReturnsTest, AfterPlayTheSaveDataCheckComesFirstOnce) {
  RequestSceneAfterPlay();
  EXPECT_EQ(GetPendingSceneRequest(), kSceneBackupCheck);
  // The flag decides the target: while it is false the check is requested, and once it is true the
  // request goes to the main menu.
  g_backup_done = true;
  RequestSceneAfterPlay();  // no light gun among the pads
  EXPECT_EQ(GetPendingSceneRequest(), kSceneMainMenu);
}

}  // namespace
}  // namespace kwal
