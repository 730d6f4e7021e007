/*
 * Checks the store of integer variables by key, where an absent key reads as -1; the store is
 * shared, so the fixture clears it before each test.
 */
#include "gamestate/game_vars.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

class GameVarsTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameVars(); }
};

TEST_F(GameVarsTest, AbsentKeyReadsMinusOneAndSetReplaces) {
  EXPECT_EQ(GetGameVar(15), -1);
  SetGameVar(15, 1);
  EXPECT_EQ(GetGameVar(15), 1);
  SetGameVar(15, 7);
  EXPECT_EQ(GetGameVar(15), 7);
  SetGameVar(-3, 40);  // any key is a key
  EXPECT_EQ(GetGameVar(-3), 40);
  ClearGameVars();
  EXPECT_EQ(GetGameVar(15), -1);
}

TEST_F(GameVarsTest, SceneResetSetsKeys1To20ToMinusOneAndKeepsTheRest) {
  // Keys 0 and 21 border the reset range and show that it spares its neighbours.
  for (int key = 0; key <= 21; ++key) SetGameVar(key, 100 + key);
  ResetSceneGameVars();
  EXPECT_EQ(GetGameVar(0), 100);
  for (int key = 1; key <= 20; ++key) EXPECT_EQ(GetGameVar(key), -1) << key;
  EXPECT_EQ(GetGameVar(21), 121);
}

}  // namespace
}  // namespace kwal
