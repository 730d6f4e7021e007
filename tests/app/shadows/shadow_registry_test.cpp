// The shadow groups and objects as the started game wires them, on the demo
// data: each test fails when a stand-in takes the place of the real code.
#include "app/shadows/shadow_registry.h"

#include <gtest/gtest.h>


#include "game/scenes/game_frame_fixture.h"
#include "app/scenes/scene_machine.h"
#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_volumes.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

// Runs the started game frame by frame and checks how a shadow group loads, gives its objects
// their shapes and lets go of them. The fixture first plays frames until the boot scene is over;
// the tests then request a bank, step or drain the load queue, add objects by number and watch the
// group's object count. The registry is cleared in teardown while the game is still up, so objects
// a test leaves listed do not reach the next one.
class ShadowRegistryTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    // The limit of 2000 frames turns a boot that hangs into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) Frame();
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
  }
  void TearDown() override {
    ClearShadowRegistry();
    GameFrameTest::TearDown();
  }
};

TEST_F(ShadowRegistryTest, AGroupLoadsFromTheShadowArchiveAndItsObjectsGetTheirShapes) {
  RequestShaBankLoad(0);
  DrainLoadQueue();
  ASSERT_TRUE(IsShadowGroupReady(0));
  CShadowObject* body = AddShadowObject(0, nullptr);
  CShadowObject* foot = AddShadowObject(14, nullptr);
  ASSERT_NE(body, nullptr);
  ASSERT_FALSE(body->IsDetached());
  ASSERT_FALSE(foot->IsDetached());
  ASSERT_EQ(body->shape()->pieces.size(), 1u);
  EXPECT_EQ(body->shape()->pieces[0].triangle_count, 12);
  // A number with no object gives null, not a detached object, and lists nothing: the count below
  // is still 2.
  EXPECT_EQ(AddShadowObject(167, nullptr), nullptr);
  EXPECT_EQ(CountShadowObjects(0), 2);

  // Every scene change detaches the objects; they stay listed.
  EnterSceneNow(kSceneOptions);
  EXPECT_TRUE(body->IsDetached());
  EXPECT_EQ(CountShadowObjects(0), 2);
  RemoveShadowObject(body);
  RemoveShadowObject(foot);
  EXPECT_EQ(CountShadowObjects(0), 0);

  RequestShaBankRelease(0);
  DrainLoadQueue();
  EXPECT_FALSE(IsShadowGroupReady(0));
}

TEST_F(ShadowRegistryTest, AnObjectRemovedWhileItsGroupLoadsIsUnlinkedAndFreedAtOnce) {
  RequestShaBankLoad(2);
  // A single step leaves the load under way, which is the state this test needs; the assertion
  // after it guards that.
  StepLoadQueue();
  ASSERT_FALSE(IsShadowGroupReady(2));
  CShadowObject* early = AddShadowObject(17, nullptr);
  CShadowObject* kept = AddShadowObject(18, nullptr);
  EXPECT_TRUE(early->IsDetached());
  RemoveShadowObject(early);
  EXPECT_EQ(CountShadowObjects(2), 1);
  DrainLoadQueue();
  ASSERT_TRUE(IsShadowGroupReady(2));
  EXPECT_TRUE(kept->IsDetached()) << "made while loading: detached for its life";
  CShadowObject* late = AddShadowObject(17, nullptr);
  EXPECT_FALSE(late->IsDetached());
  EXPECT_EQ(CountShadowObjects(2), 2);
}

TEST_F(ShadowRegistryTest, TheStageBuildMakesTheShadowManager) {
  SetStageNumber(1);
  EnterSceneNow(kSceneStagePlay);
  Frame();
  EXPECT_NE(GetShadowManager(), nullptr);
  EXPECT_EQ(GetShadowSettings().colour, 0x44000000u);
  SetStageNumber(0);
}

}  // namespace
}  // namespace kwal
