// Where the game over's stand-in leads: back to the profile mode select
// after a play started from it, else to the main menu.
#include "frontend/game_over_standins.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

TEST(GameOverStandInTest, APlayFromTheModeSelectGoesBackThere) {
  struct Case {
    int stage;
    int entry;  // game variable 4
    bool saved;
    int scene;
  };
  const Case cases[] = {
      {0, 0, false, 26}, {2, 0, false, 26},   {5, -1, false, 2},   {25, 1, true, 26}, {7, -1, true, 26},
      {7, -1, false, 2}, {12, -1, false, 26}, {40, -1, false, 26}, {60, 0, true, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameOverStandInNextScene(c.stage, c.entry, c.saved), c.scene) << c.stage << " " << c.entry;
  }
}

}  // namespace
}  // namespace kwal
