// The falling debris and the animated-model effect: the debris table,
// bounces off the floor by position or by contact points, an empty contact
// list, the fade and the end of life; the effect's run to its end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "engine/task_runner.h"
#include "stage/time_slow.h"
#include "world/effects/blood_splash_task.h"
#include "world/effects/dyn_eff_task.h"
#include "world/effects/obj_fall_rot_task.h"
#include "world/put_body_fixture.h"

namespace kwal::testing {
namespace {

// Row 3 of the matrix holds the translation, so this places a piece at height y without turning
// it.
Matrix4 At(float y) {
  Matrix4 m = kIdentityMatrix;
  m.m[3][1] = y;
  return m;
}

class DebrisTest : public PutListTest {
 protected:
  void SetUp() override {
    PutListTest::SetUp();
    // A fixed seed makes the random draws, such as a splash's scale, repeat from run to run.
    SeedRandom(3);
  }
  objFallRotTask* Piece(std::int32_t kind, float from_y) {
    // The row is dereferenced unchecked, so kind must be 1 to 13; 0 and 14 give null.
    return CreateTask<objFallRotTask>(list_, list_->prev, nullptr, *GetDebrisRow(kind), 0.0f, At(from_y));
  }
};

TEST(DebrisTableTest, RowsOneToThirteenWithTheirContactLists) {
  EXPECT_EQ(GetDebrisRow(0), nullptr);
  EXPECT_EQ(GetDebrisRow(14), nullptr);
  struct Case {
    std::int32_t kind;
    std::int16_t model;
    float bounce;
    std::int16_t life;
    bool has_list;
  };
  const Case kCases[] = {{1, 3535, 0.3f, 60, true},
                         {2, 1768, 0.1f, 60, false},
                         {5, 437, 0.4f, 90, true},
                         {11, 3797, 0.3f, 60, true},
                         {13, 3713, 0.3f, 60, true}};
  for (const Case& c : kCases) {
    const DebrisRow* row = GetDebrisRow(c.kind);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->model, c.model);
    EXPECT_EQ(row->bounce, c.bounce);
    EXPECT_EQ(row->life, c.life);
    // Having no list and having an empty one are different cases: kind 2 has a null pointer and
    // bounces by position, while kind 9 yields no contact points and never bounces.
    EXPECT_EQ(row->contacts != nullptr, c.has_list) << c.kind;
    EXPECT_EQ(row->bounce_se, 0);
  }
  EXPECT_TRUE(DebrisContacts(*GetDebrisRow(9)).empty()) << "its first point is the origin";
  EXPECT_FALSE(DebrisContacts(*GetDebrisRow(1)).empty());
}

TEST_F(DebrisTest, APieceBouncesOffTheFloorByItsPositionOrByItsContacts) {
  struct Case {
    const char* what;
    std::int32_t kind;
    bool bounces;
  };
  const Case kCases[] = {
      {"no contact list: by its position", 2, true},
      {"a contact list: by its first point under the floor", 1, true},
      {"an empty contact list: never", 9, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    objFallRotTask* piece = Piece(c.kind, 2.0f);
    SystemTask* task = piece;
    int bounces = 0;
    float lowest = 2.0f;
    // Kinds 1 and 2 live 60 frames, so 50 frames leave them alive to be read and killed below.
    for (int frame = 0; frame < 50; ++frame) {
      const float vy = piece->velocity.y;
      RunTaskList(list_);
      // A bounce is counted when the vertical velocity turns from negative to positive within one
      // run, which is why the old value is read before it.
      bounces += vy < 0.0f && piece->velocity.y > 0.0f;
      lowest = std::min(lowest, piece->position.y);
    }
    EXPECT_EQ(bounces > 0, c.bounces);
    // Only kind 2 is held to the floor by its position. Kind 1 bounces by a contact point, so its
    // position is given no lower bound here.
    if (c.kind == 2) EXPECT_GE(lowest, 0.0f) << "lifted by the depth";
    if (!c.bounces) EXPECT_LT(lowest, -1.0f) << "falls through";
    piece->Kill();
    RunTaskList(list_);
    RunTaskList(list_);
    EXPECT_FALSE(Alive(task));
  }
}

// Life falls by one each run: 60 becomes 20 after 40 runs and 1 after 19 more, when the piece
// still exists. The 60th run ends it.
TEST_F(DebrisTest, APieceEndsWithItsLife) {
  objFallRotTask* piece = Piece(2, 2.0f);
  SystemTask* task = piece;
  for (int frame = 0; frame < 40; ++frame) RunTaskList(list_);
  EXPECT_EQ(piece->life, 20.0f);
  for (int frame = 0; frame < 19; ++frame) RunTaskList(list_);
  EXPECT_TRUE(Alive(task));
  RunTaskList(list_);
  EXPECT_FALSE(Alive(task)) << "its 60 frames of life are up";
}

TEST_F(DebrisTest, TheAnimatedModelEffectRunsToItsEndEvenUnderTimeSlow) {
  DynEffTask* effect = CreateTask<DynEffTask>(list_, list_->prev, nullptr, kTestAnimation, Vec3{0, 0, -10},
                                              EffectAngles{}, 1.0f);
  // Animation 7 has no key data here. The task is still created, and ends in its first run.
  DynEffTask* unloaded = CreateTask<DynEffTask>(list_, list_->prev, nullptr, 7, Vec3{}, EffectAngles{}, 1.0f);
  SystemTask* task = effect;
  SystemTask* unloaded_task = unloaded;
  // Time slow covers only the first run, which must still advance the effect by a full 1.0.
  StartTimeSlow(0);
  RunTaskList(list_);
  EXPECT_EQ(effect->time, 1.0f);
  StopTimeSlow();
  EXPECT_FALSE(Alive(unloaded_task)) << "no key data";
  // Together with the run under time slow this makes 50 runs, which bring the effect to its end.
  // It is removed only by the 51st.
  for (int frame = 1; frame < 50; ++frame) RunTaskList(list_);
  EXPECT_TRUE(Alive(task)) << "at its end, not past it";
  RunTaskList(list_);
  EXPECT_FALSE(Alive(task));
}

}  // namespace
}  // namespace kwal::testing

namespace kwal::testing {
namespace {

// Alpha starts at 2.0 and falls by 0.2 a step, so the first five readings, 2.0 to 1.2, are above 1
// and opaque. The sixth, at 1.0, already counts as fading.
TEST_F(DebrisTest, ABloodSplashIsOpaqueForFiveStepsThenFadesOverFive) {
  bloodSplashTask* splash = CreateTask<bloodSplashTask>(list_, list_->prev, nullptr, Vec3{0, 5, -20});
  SystemTask* task = splash;
  // The scale is drawn at random, so only its range, from 0.2 up to but not including 0.4, is
  // checked.
  EXPECT_GE(splash->scale, 0.2f);
  EXPECT_LT(splash->scale, 0.4f);
  std::vector<bool> opaque;
  for (int step = 0; step < 10; ++step) {
    // Opacity is read before each run because the tenth run ends the task, after which the splash
    // must not be read.
    opaque.push_back(splash->IsOpaque());
    RunTaskList(list_);
  }
  EXPECT_EQ(opaque, (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}))
      << "seen before each step: alpha 2.0 to 1.2 opaque, then fading";
  EXPECT_FALSE(Alive(task)) << "ten steps of life";
}

}  // namespace
}  // namespace kwal::testing
