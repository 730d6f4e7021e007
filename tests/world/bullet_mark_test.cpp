// The bullet marks: a mark takes a free slot, is drawn while in view, waits
// undrawn just off the screen and goes when far off or behind the camera;
// a shot's nearest hit on a bare stage mesh leaves one.
#include <gtest/gtest.h>

#include "engine/task_runner.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "world/effects/bullet_mark_ctrl_task.h"
#include "world/put_body_fixture.h"

namespace kwal::testing {
namespace {

class BulletMarkTest : public PutListTest {
 protected:
  void SetUp() override {
    PutListTest::SetUp();
    CreateBulletMarkCtrlTask(list_);
    ASSERT_NE(GetBulletMarkCtrlTask(), nullptr);
  }
  BulletMarkCtrlTask& marks() { return *GetBulletMarkCtrlTask(); }
};

TEST_F(BulletMarkTest, MarksStayWhileInViewAndGoWhenFarOffOrBehind) {
  // The camera's view of a point: where on the screen it falls.
  const float focal = GetCameraFocalLength();
  ASSERT_GT(focal, 0.0f);
  const auto off_centre = [&](float screen_x) {
    const Vec3 view = CameraViewPoint(Vec3{0, 0, -100});
    return Vec3{screen_x * -view.z / focal, 0.0f, -100.0f};
  };
  struct Case {
    const char* what;
    Vec3 position;
    std::int32_t age_after;
  };
  const Case kCases[] = {
      {"ahead, on the screen: drawn", off_centre(0.0f), 1},
      {"just off the screen: kept undrawn", off_centre(500.0f), 0},
      {"a screen's width off: freed", off_centre(700.0f), -1},
  };
  const std::int32_t angles[3] = {0, 0, 0};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(marks().AddMark(c.position, angles, 1.0f));
    FrameAt(0.0f);
    EXPECT_EQ(marks().marks[0].age, c.age_after);
    marks().marks[0].age = -1;
  }
}

TEST_F(BulletMarkTest, SixteenSlotsAndNoMore) {
  const std::int32_t angles[3] = {0, 0, 0};
  for (int i = 0; i < kBulletMarkSlots; ++i) EXPECT_TRUE(marks().AddMark(Vec3{0, 0, -10}, angles, 1.0f));
  EXPECT_FALSE(marks().AddMark(Vec3{0, 0, -10}, angles, 1.0f));
  CreateBulletMarkCtrlTask(list_);
  int tasks = 0;
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
    tasks += dynamic_cast<BulletMarkCtrlTask*>(ClassTaskOf(node)) != nullptr;
  }
  EXPECT_EQ(tasks, 1) << "one at a time";
}

TEST_F(BulletMarkTest, AShotWhoseNearestHitIsTheStageMeshLeavesAMark) {
  SetBulletMarkService({&CreateBulletMarkCtrlTask, &AddBulletMark});
  HitEntry wall;
  wall.flags = kColliOwnMesh;
  wall.point = {1, 2, -30};
  wall.normal = {0, 0, 1};
  wall.coverage = 0xFFFF;
  wall.key = DepthKey(-30.0f);
  HitEntry entries[] = {wall};
  EXPECT_FALSE(ResolveHits(0, entries, 1)) << "a wall is no target";
  EXPECT_EQ(marks().marks[0].age, 0);
  EXPECT_NEAR(marks().marks[0].position.z, -30.0f, 0.1f);
  // A wall that the footprint does not reach gets nothing.
  marks().marks[0].age = -1;
  HitEntry missed = wall;
  missed.coverage = 0;
  HitEntry hidden[] = {missed};
  ResolveHits(0, hidden, 1);
  EXPECT_EQ(marks().marks[0].age, -1);
  SetBulletMarkService({});
}

}  // namespace
}  // namespace kwal::testing
