/*
 * Checks motion playback from the arithmetic up to a posed figure. The first tests need no data:
 * they cover the choice of keys for a time, blend lengths, angle interpolation and the tables that
 * tie motions to banks and speeds. The fixture tests then load banks on demand from the demo data
 * and follow one bone's anchor point through the camera. The last test runs without archives and
 * expects a readable key all the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "game/wiring/load_queue_wiring.h"
#include "game/wiring/stage_play_wiring.h"
#include "app/models/model_data_fixture.h"
#include "app/motion/motion_banks.h"
#include "app/motion/motion_keys.h"
#include "app/motion/motion_tables.h"
#include "app/objects/mot_obj_task.h"
#include "engine/frame_scale.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/stage_services.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "render3d/image_bytes.h"
#include "stage/camera/camera_task.h"

namespace kwal::testing {
namespace {

TEST(MotionKeysTest, TheKeysAWrappedTimeSelects) {
  struct Case {
    int32_t length;
    float time;
    int32_t first;
    float f;
  };
  // Keys stand two time units apart: time 3 lies halfway between keys 1 and 2, giving first 1 and
  // f 0.5. An odd length ends in a segment of one unit, so 6.5 of 7 is halfway from key 3 at time
  // 6 to the extra key at 7. Past the end the time folds: 9.5 of 8 becomes 1.5, key 0 with f 0.75.
  const Case kCases[] = {
      {7, 6.5f, 3, 0.5f},  // the last, one-unit segment of an odd length
      {8, 8.0f, 4, 0.0f},  // the length itself, even
      {7, 7.0f, 4, 0.0f},  // the length itself, odd: the extra key
      {8, 3.0f, 1, 0.5f},  {8, 2.0f, 1, 0.0f},
      {8, 16.0f, 4, 0.0f},  // a multiple of the length folds to the length
      {8, 9.5f, 0, 0.75f},
  };
  for (const Case& c : kCases) {
    int32_t key_index = 0;
    const float wrapped = MotionWrapTime(c.time, c.length, &key_index);
    const KeyChoice choice = ChooseKeys(wrapped, c.length, key_index);
    EXPECT_EQ(choice.first, c.first) << c.length << " at " << c.time;
    EXPECT_FLOAT_EQ(choice.f, c.f) << c.length << " at " << c.time;
  }
  // The index starts at 5 to show that a zero length resets it instead of leaving it alone or
  // dividing by the length.
  int32_t key_index = 5;
  EXPECT_EQ(MotionWrapTime(3.0f, 0, &key_index), 0.0f);
  EXPECT_EQ(key_index, 0);
  EXPECT_EQ(MotionWrapTime(0.0f, 8, &key_index), 0.0f) << "time 0 stays 0";
}

TEST(MotionKeysTest, BlendLengthsIn50HzMode) {
  // The flag is global, so it has to be false again before the test ends. The length is the frame
  // count plus one: 30 frames scale by 5/6 to 25 and give 26, while 1 frame is not allowed to
  // shrink to 0.
  Is50HzMode = true;
  EXPECT_EQ(MotionBlendLength(1), 2) << "one frame stays one";
  EXPECT_EQ(MotionBlendLength(30), 26);
  Is50HzMode = false;
  EXPECT_EQ(MotionBlendLength(30), 31);
}

TEST(MotionKeysTest, AnglesTakeTheShorterWayAndEitherEulerSolution) {
  const AngleTriple start = {0x7000, 0, 0};
  // A full turn is 0x10000, so the step from 0x7000 to 0x9000 is 0x2000 across the sign change,
  // and half of it leads to 0x8000. Averaging the signed values would give 0, the opposite
  // direction.
  const AngleTriple direct = LerpAngleTriple(start, {static_cast<int16_t>(0x9000), 0, 0}, 0.5f);
  EXPECT_EQ(static_cast<uint16_t>(direct.x), 0x8000);
  EXPECT_EQ(direct.y, 0);
  // Adding 0x8000 to x and z and taking y from 0x8000 describes the same orientation: the target
  // becomes {0x9000, 0, 0}, and the result matches the direct case.
  const AngleTriple other =
      LerpAngleTriple(start, {0x1000, static_cast<int16_t>(0x8000), static_cast<int16_t>(0x8000)}, 0.5f);
  EXPECT_EQ(static_cast<uint16_t>(other.x), 0x8000) << "the same orientation written the other way";
  EXPECT_EQ(other.y, 0);
  EXPECT_EQ(other.z, 0);
}

TEST(MotionTablesTest, BanksAndSpeeds) {
  struct Speed {
    int32_t motion;
    float factor;
  };
  // Motion -1, meaning none, must give the neutral factor. Neighbours of special motions are
  // listed to pin the edges, such as 1085 and 1087 around 1086.
  for (const Speed& s :
       {Speed{1085, 1.0f}, Speed{1086, 0.8f}, Speed{1087, 1.0f}, Speed{1131, 1.0f}, Speed{1132, 1.2f},
        Speed{1136, 1.0f}, Speed{1138, 1.0f}, Speed{1143, 1.0f}, Speed{1150, 1.0f}, Speed{1152, 1.0f},
        Speed{1160, 1.0f}, Speed{1226, 1.44f}, Speed{1249, 1.5f}, Speed{1250, 1.0f}, Speed{-1, 1.0f}}) {
    EXPECT_FLOAT_EQ(GetMotionSpeedFactor(s.motion), s.factor) << s.motion;
  }
  struct Bank {
    int32_t motion;
    int16_t bank;
  };
  // Banks do not follow motion numbers in order: 1303 lies in bank 180 between motions of bank
  // 179.
  for (const Bank& b : {Bank{0, 172}, Bank{1389, 30}, Bank{15, 179}, Bank{1302, 179}, Bank{1303, 180},
                        Bank{1306, 179}, Bank{131, 97}, Bank{1085, 18}, Bank{924, 14}, Bank{853, 12}}) {
    EXPECT_EQ(GetMotionBank(b.motion), b.bank) << b.motion;
  }
  // Every motion lies in the list of its bank and of no other.
  std::vector<int> listed(kMotionCount, 0);
  for (int32_t bank = 1; bank < kMotionBankCount; ++bank) {
    EXPECT_GT(MotionCountOfBank(bank), 0) << bank;
    for (int32_t j = 0; j < MotionCountOfBank(bank); ++j) {
      const int32_t motion = MotionOfBank(bank, j);
      ++listed[static_cast<size_t>(motion)];
      EXPECT_EQ(GetMotionBank(motion), bank) << motion;
    }
  }
  // A count of 0 means a motion is missing from the lists, 2 or more that it is listed twice.
  for (int32_t motion = 0; motion < kMotionCount; ++motion)
    EXPECT_EQ(listed[static_cast<size_t>(motion)], 1) << motion;
}

class MotionBankTest : public ModelDataTest {};

TEST_F(MotionBankTest, AMotionLoadsItsBankOnDemand) {
  ASSERT_FALSE(IsMotionBankLoaded(18));
  const uint8_t* key = MotionKeyPtr(1132, 0);
  EXPECT_TRUE(IsMotionBankLoaded(18));
  // Loading works by bank, so motion 1133 arrives together with 1132.
  EXPECT_TRUE(IsMotionLoaded(1133));
  EXPECT_FLOAT_EQ(ReadLeFloat(key + 4), 9.8f) << "the walk's hips start at their height";
  const uint8_t* later = MotionKeyPtr(1132, 16);
  EXPECT_GT(ReadLeFloat(later + 8), 0.0f) << "half a step cycle later the root has moved forward";
}

TEST_F(MotionBankTest, ScaleChannelsComeWithTheirBank) {
  const MotionScaleData* scale = GetMotionScaleData(924);
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->triple_count, 27);
  EXPECT_NEAR(EvalSplineChannel(scale->Channel(1, 0), 30.0f), 1.15f, 1e-5f);
  // A channel may hold no keys, and a motion without scale data gives null, so callers have to
  // check for both.
  EXPECT_TRUE(scale->Channel(2, 0).empty());
  EXPECT_EQ(GetMotionScaleData(1132), nullptr);
}

// Points are row vectors: the translation sits in row 3, and matrices apply from left to right.
Vec3 Transformed(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

TEST_F(MotionBankTest, ABoneSlotsAnchorIsTakenThroughTheCurrentCamera) {
  RequestK3DBodyLoad(0);
  Drain();
  InitMathTable();
  KzInitMatrixStacks();
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  // The stage camera, as the game's start-up shows it to the motion.
  InstallStageCameraView();
  CreateGameCameraTask(list);
  // Position and angles are set before the list runs once, so the camera task has them when it
  // runs. The angle 0x2000 is an eighth of a turn.
  SetCameraPos({3, 15, -100});
  SetCameraAngles(0, 0x2000, 0);
  RunTaskList(list);
  {
    // The inner block ends the figure's life before the task list is killed.
    MotObjTask figure;
    figure.model_set_index = 0;
    figure.channels[0].motion = 1132;
    ASSERT_TRUE(figure.SetupModel(1.0f));
    MotionStart(1132, &figure);
    figure.StepMotion();
    MotBoneSlot& slot = figure.bone_slots[5];
    slot.anchor_offset = {0, 1, 0};
    // Bit n selects slot n, and it must be set before SetSlotMatrix, the call that computes the
    // anchor point. The 64-bit one keeps shifts beyond 31 valid.
    figure.anchor_point_slots = std::uint64_t{1} << 5;
    const Matrix4 base = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    figure.SetSlotMatrix(5, &base);
    const Vec3 world = Transformed(slot.world_matrix, slot.anchor_offset);
    const Vec3 expected = Transformed(GetCameraToWorldMatrix(), world);
    EXPECT_NEAR(slot.anchor_point.x, expected.x, 1e-3f);
    EXPECT_NEAR(slot.anchor_point.y, expected.y, 1e-3f);
    EXPECT_NEAR(slot.anchor_point.z, expected.z, 1e-3f);
    // Without this distance check the comparisons above would also pass with an identity camera
    // matrix.
    EXPECT_GT(std::abs(slot.anchor_point.z - world.z), 10.0f) << "the camera moved the point";
  }
  KillTaskList(list);
}

TEST(MotionNeutralKeyTest, AMotionWhoseBankCannotBeReadGivesANeutralKey) {
  // No archive is registered: the bank read fails and the motion stays unloaded.
  WireLoadQueue();
  InitLoadQueue();
  const uint8_t* key = MotionKeyPtr(5, 0);
  ASSERT_NE(key, nullptr);
  // One key takes 180 bytes: three floats of root position, then three 16-bit angles for each of
  // 28 bones. The whole key must be readable and zero, since callers use the pointer without
  // asking whether the load succeeded.
  const std::vector<uint8_t> zeros(12 + 6 * 28, 0);
  EXPECT_EQ(std::memcmp(key, zeros.data(), zeros.size()), 0);
  EXPECT_FALSE(IsMotionLoaded(5));
  ResetMotionBanks();
}

}  // namespace
}  // namespace kwal::testing
