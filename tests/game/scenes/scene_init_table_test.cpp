#include "game/scenes/scene_init_table.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_table.h"

namespace kwal {
namespace {

// The scene table below the shell says which numbers a scene has; the shell's
// table of initialisations must have one for exactly those.
TEST(SceneInitTable, EveryNumberInUseHasAnInitialisationAndNoOtherHasOne) {
  for (int scene = 0; scene < kSceneCount; ++scene) {
    EXPECT_EQ(GetSceneInit(scene) != nullptr, IsSceneNumberInUse(scene)) << scene;
  }
  for (int scene : {-1, kSceneCount, 1000}) EXPECT_EQ(GetSceneInit(scene), nullptr) << scene;
}

}  // namespace
}  // namespace kwal
