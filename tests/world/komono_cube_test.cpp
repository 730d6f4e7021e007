// The rigid boxes: a box at rest on the floor, the point-in-box test and
// its push out through the nearest face, boxes apart that never meet, a
// box dropped on another, and a fragment's life.
#include "world/components/komono_cube.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "stage/stage_play_globals.h"

namespace kwal::testing {
namespace {

// The translation sits in the fourth row of the matrix, not in the fourth column.
Matrix4 At(float x, float y, float z) {
  Matrix4 m = kIdentityMatrix;
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

// Boxes are given root_ when they are made and then move whenever the list runs, because the
// component root is itself in that list.
class KomonoCubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The heap has to be ready first, as the list head is taken from it. TearDown starts it afresh
    // only after the root and the tasks are gone.
    MallocInit();
    GetStagePlayGlobals().floor_height = 0.0f;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateComponentRoot(list_);
    root_ = GetComponentRoot();
  }
  void TearDown() override {
    KillComponentRoot();
    KillTaskList(list_);
    MallocInit();
  }
  SYSTEM_TASK* list_ = nullptr;
  CComponentRoot* root_ = nullptr;
};

TEST_F(KomonoCubeTest, ABoxOnTheFloorStaysPutAndKeepsItsShape) {
  auto* box = new CKomonoCube(root_, 2.0f, 2.0f, 2.0f);
  // With half a height of 1, a centre at 1 puts the bottom face exactly on the floor.
  box->body.Place(At(0, 1, 0));
  for (int frame = 0; frame < 60; ++frame) RunTaskList(list_);
  // The first 60 frames let the constraints settle; the next 60 must not move the box from there.
  const float settled = box->body.centre.y;
  for (int frame = 0; frame < 60; ++frame) RunTaskList(list_);
  EXPECT_NEAR(box->body.centre.y, settled, 1e-4f) << "at rest";
  for (int i : {0, 1, 2, 3}) {
    // Clamped to the floor, then drawn a little under it by the constraints
    // that hold up the falling top.
    EXPECT_NEAR(box->body.world[i].y, 0.0f, 0.05f) << "bottom corner " << i;
    EXPECT_EQ(box->body.contact[i], kKomonoOnFloor);
    EXPECT_EQ(box->body.velocity[i].y, 0.0f);
  }
  EXPECT_NEAR(box->body.centre.y, 1.0f, 0.05f);
  EXPECT_NEAR(box->body.centre.x, 0.0f, 1e-3f);
  // Corners 4 and 2 are opposite ends of the box. For sides of 2 their distance is the root of 12,
  // about 3.46.
  EXPECT_NEAR(
      std::hypot(box->body.world[4].x - box->body.world[2].x, box->body.world[4].y - box->body.world[2].y,
                 box->body.world[4].z - box->body.world[2].z),
      box->body.rest[2], 0.05f)
      << "a body diagonal holds its length";
}

TEST_F(KomonoCubeTest, APointInsideIsPushedOutThroughTheNearestFace) {
  KomonoBody body(2.0f, 2.0f, 2.0f);
  body.Place(kIdentityMatrix);
  // No frame runs in this test, so the body is brought up to date by hand before it is asked about
  // points.
  body.Predict();
  struct Case {
    Vec4 point;
    bool inside;
    Vec4 push;
  };
  // The expected push is the point minus the nearest face: 0.8 - 1 = -0.2 along z, and -0.9 + 1 =
  // 0.1 along x. A point on a face is inside with a push of zero.
  const Case kCases[] = {
      {{0.0f, 0.0f, 0.8f, 1.0f}, true, {0.0f, 0.0f, -0.2f, 0.0f}},  // nearest the z+ face
      {{-0.9f, 0.1f, 0.0f, 1.0f}, true, {0.1f, 0.0f, 0.0f, 0.0f}},  // nearest x-
      {{0.0f, 1.0f, 0.0f, 1.0f}, true, {0.0f, 0.0f, 0.0f, 0.0f}},   // on the top face counts
      {{0.0f, 1.1f, 0.0f, 1.0f}, false, {}},
  };
  for (const Case& c : kCases) {
    Vec4 push{}, normal{};
    EXPECT_EQ(body.PushOut(c.point, &push, &normal), c.inside)
        << c.point.x << " " << c.point.y << " " << c.point.z;
    if (!c.inside) continue;
    EXPECT_NEAR(push.x, c.push.x, 1e-4f);
    EXPECT_NEAR(push.y, c.push.y, 1e-4f);
    EXPECT_NEAR(push.z, c.push.z, 1e-4f);
  }
}

TEST_F(KomonoCubeTest, BoxesApartNeverMeetAndABoxDroppedOnAnotherRestsOnIt) {
  auto* below = new CKomonoCube(root_, 2.0f, 2.0f, 2.0f);
  auto* above = new CKomonoCube(root_, 2.0f, 2.0f, 2.0f);
  auto* far = new CKomonoCube(root_, 2.0f, 2.0f, 2.0f);
  below->body.Place(At(0, 1, 0));
  // Its underside starts at 3, a gap of 1 above the lower box's top at 2. Resting there its centre
  // would be near 3, while a box that fell through would end near 1.
  above->body.Place(At(0, 4, 0));
  far->body.Place(At(50, 1, 0));
  EXPECT_FALSE(far->body.IsNear(below->body.centre, below->body.radius));
  for (int frame = 0; frame < 200; ++frame) RunTaskList(list_);
  EXPECT_GT(above->body.centre.y, 2.5f) << "held up by the box below";
  EXPECT_LT(above->body.centre.y, 3.6f) << "it fell onto it";
  EXPECT_NEAR(far->body.centre.x, 50.0f, 1e-3f);
}

TEST_F(KomonoCubeTest, AFragmentThatNeverLandsDiesAfter251Frames) {
  // A floor this far down keeps the fragment falling, so only the frames count against its life.
  GetStagePlayGlobals().floor_height = -1.0e9f;
  auto* fragment = CreateTask<TKomonoCube>(list_, list_->prev, nullptr, 1.0f, 1.0f, 1.0f, Vec3{0, 10, 0}, 0,
                                           0, 0, Vec4{0, 1, 0, 0}, 1);
  SystemTask* task = fragment;
  // Looks for the task by address in the list and does not read the fragment itself, which may be
  // gone by then.
  const auto alive = [&] {
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (ClassTaskOf(node) == task) return node->tag == kLiveTaskTag;
    }
    return false;
  };
  for (int frame = 0; frame < 250; ++frame) RunTaskList(list_);
  EXPECT_TRUE(alive());
  // Life reaching 0 does not end the task in that same frame; the next one does.
  EXPECT_EQ(fragment->life, 0);
  RunTaskList(list_);
  EXPECT_FALSE(alive());
}

TEST_F(KomonoCubeTest, AFragmentOnTheFloorLosesTwoFramesOfLifeACorner) {
  auto* fragment = CreateTask<TKomonoCube>(list_, list_->prev, nullptr, 1.0f, 1.0f, 1.0f, Vec3{0, 0.5f, 0}, 0,
                                           0, 0, Vec4{0, 0, 0, 0}, 1);
  for (int frame = 0; frame < 10; ++frame) RunTaskList(list_);
  // Ten frames in the air would cost 10, so anything below that was taken by the corners.
  EXPECT_LT(fragment->life, kKomonoFragmentLife - 10) << "its corners on the floor cost it life";
}

}  // namespace
}  // namespace kwal::testing
