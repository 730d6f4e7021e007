// An object built from all three object bases over the level-checked task base,
// as the enemies are.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "typing/colli_obj_task.h"
#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "app/objects/object_task_fixture.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;

// The three object bases share a single MvObjTask, and with it one position and angle. The level
// check is inherited virtually so that the bases and this class also agree on one task.
class PlacedEnemy : public MotObjTask,
                    public ColliObjTask,
                    public TblObjTask,
                    public virtual SystemTaskLevelCheck {
 public:
  // MotObjTask is listed first among the bases, so it is already built when `this` is passed to
  // ColliObjTask as the owner. The low half of 0x10001 is the state's level, 1, so Step runs only
  // while the top game state is 0.
  PlacedEnemy() : ColliObjTask(this, 0.5f) {
    AddState(this, &PlacedEnemy::Step, 0x10001, "&PlacedEnemy::Step", this);
  }

  // Moves through the collision part, as the hit code would, and reports what
  // the motion part sees.
  void Step() {
    // Writing through one base and reading through another is the point: with two position blocks
    // the traced y would not have moved.
    ColliObjTask& collision = *this;
    collision.position.y += 1.0f;
    const MotObjTask& motion = *this;
    ObjectTrace().push_back(std::to_string(motion.position.y));
  }
};

// Builds a 20-byte record: the kind at byte 0, the yaw at bytes 4 and 5, low byte first, and x, y
// and z as floats from byte 8 on. The bytes between are zero. A yaw of 0x4000 is stored as 00 40.
std::vector<std::uint8_t> RecordAt(std::uint8_t kind, float x, float y, float z, std::uint16_t yaw) {
  std::vector<std::uint8_t> record = {
      kind, 0, 0, 0, static_cast<std::uint8_t>(yaw), static_cast<std::uint8_t>(yaw >> 8), 0, 0};
  for (float value : {x, y, z}) {
    // Taking the float's bits and shifting them out fixes the byte order on any machine: 1.0f is
    // 0x3F800000 and is stored as 00 00 80 3F.
    const auto word = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) record.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  return record;
}

class ObjectBasesTest : public ObjectTaskTest {};

TEST_F(ObjectBasesTest, EachObjectHasOnePositionBlockSharedByItsThreeBases) {
  SYSTEM_TASK* list = MakeList();
  // list->prev is the last task at that moment, so the second enemy comes after the first and the
  // trace below has that order. The list owns both, and the fixture's teardown kills them with it.
  PlacedEnemy* first = CreateTask<PlacedEnemy>(list, list->prev, nullptr);
  PlacedEnemy* second = CreateTask<PlacedEnemy>(list, list->prev, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::vector<std::uint8_t> first_record = RecordAt(4, 1.0f, 2.0f, 3.0f, 0x4000);
  const std::vector<std::uint8_t> second_record = RecordAt(4, -5.0f, 6.0f, -7.0f, 0x8000);
  ASSERT_TRUE(first->Init(first_record));
  ASSERT_TRUE(second->Init(second_record));

  for (PlacedEnemy* enemy : {first, second}) {
    MvObjTask& through_motion = static_cast<MotObjTask&>(*enemy);
    MvObjTask& through_collision = static_cast<ColliObjTask&>(*enemy);
    MvObjTask& through_table = static_cast<TblObjTask&>(*enemy);
    // Equal addresses prove that the bases share one block, which equal values could not.
    EXPECT_EQ(&through_motion, &through_collision);
    EXPECT_EQ(&through_motion, &through_table);
  }
  EXPECT_NE(static_cast<MvObjTask*>(first), static_cast<MvObjTask*>(second));

  const MotObjTask& first_motion = *first;
  const ColliObjTask& second_collision = *second;
  EXPECT_EQ(first_motion.position.x, 1.0f);
  EXPECT_EQ(first_motion.position.z, 3.0f);
  EXPECT_EQ(first_motion.angle_y, 0x4000);
  EXPECT_EQ(second_collision.position.x, -5.0f);
  EXPECT_EQ(second_collision.angle_y, 0x8000);
  EXPECT_EQ(second_collision.owner, static_cast<MotObjTask*>(second));
  // Init enters an object in the table of placed objects, which the fixture emptied before the
  // test, so exactly these two are counted.
  EXPECT_EQ(CountTableObjectsOfKind(4), 2);

  // Step adds 1 to each y, so 2 becomes 3 and 6 becomes 7; std::to_string writes six decimals.
  EXPECT_EQ(Frame(list), (Lines{"3.000000", "7.000000"}));
}

}  // namespace
}  // namespace kwal::testing
