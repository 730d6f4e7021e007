// Doors: their states and reopening, each part type's motion, an FCV part
// of length 0, a part of an unknown type, a door that ends on its opening
// frame, the flag door, and records whose parts do not fit.
#include <gtest/gtest.h>

#include <vector>

#include "stage/event/event_script_state.h"
#include "world/components/component_tree.h"
#include "world/doors/door.h"
#include "world/doors/door_parts.h"
#include "world/put_body_fixture.h"

namespace kwal::testing {
namespace {

// Each test packs a door record word by word, hands it to PutDoor or PutDoorFlg, and finds the
// door made from it as the only child of the component root. FrameAt then drives single frames: an
// ordinary door compares the time given with its three points, while the flag door looks at an
// item flag. The parts move as a result of the door's state, so the tests check state and part
// positions after the same frames. The component root is shared global state, so the fixture
// creates it after the base set-up and kills it before the base tear-down.
struct PartSpec {
  std::uint32_t type;
  std::int32_t fcv = 0;
};

// Stands for "write the real number of parts". It is the largest value rather than a negative one,
// so that a test can still pass a negative count such as -5 through to the record.
constexpr std::int32_t kCountOfParts = 0x7FFFFFFF;

BodyWords DoorBody(float open, float second, float end, const std::vector<PartSpec>& parts,
                   std::int32_t count = kCountOfParts) {
  BodyWords w;
  w.Point(1, open).Point(1, second).Point(1, end);
  w.I(count != kCountOfParts ? count : static_cast<std::int32_t>(parts.size()));
  for (const PartSpec& p : parts) {
    // A part record is ten entries: type, model, FCV number, a zero, the position (1, 2, 3) and
    // three more zeros. The motion tests start from that position, y = 2 and z = 3.
    w.I(static_cast<std::int32_t>(p.type)).I(kTestModel).I(p.fcv).I(0).F(1.0f).F(2.0f).F(3.0f).I(0).I(0).I(0);
  }
  return w;
}

BodyWords FlagDoorBody(std::int32_t flag, const std::vector<PartSpec>& parts) {
  BodyWords w;
  // The head holds three pairs of flag index and awaited value, in the order open, second point,
  // end; here one flag serves all three with the values 1, 2 and 3.
  w.I(flag).I(1).I(flag).I(2).I(flag).I(3).I(static_cast<std::int32_t>(parts.size()));
  for (const PartSpec& p : parts)
    w.I(static_cast<std::int32_t>(p.type)).I(kTestModel).I(0).I(0).F(0).F(0).F(0).I(0).I(0).I(0);
  return w;
}

class DoorTest : public PutListTest {
 protected:
  void SetUp() override {
    PutListTest::SetUp();
    CreateComponentRoot(list_);
  }
  void TearDown() override {
    KillComponentRoot();
    PutListTest::TearDown();
  }
  // Null means no root, no door or more than one child, so a null result alone does not prove that
  // the root is empty.
  CDoor* OnlyDoor() {
    CComponentRoot* root = GetComponentRoot();
    if (root == nullptr || root->children().count() != 1) return nullptr;
    return dynamic_cast<CDoor*>(static_cast<IComponent*>(root->children().head()));
  }
  // Parts are counted from the head in record order. A missing index and a part of another class
  // both give null, since a null node passes through the casts unchanged.
  template <class T = CDoorPart>
  T* Part(CDoor* door, int index) {
    INode* node = door->parts().head();
    for (int i = 0; i < index && node != nullptr; ++i) node = node->GetNext();
    return dynamic_cast<T*>(static_cast<IComponent*>(node));
  }
};

TEST_F(DoorTest, TheDoorOpensPassesItsSecondPointReopensAndEnds) {
  PutDoor(DoorBody(10.0f, 20.0f, 30.0f, {{1}}).body());
  CDoor* door = OnlyDoor();
  ASSERT_NE(door, nullptr);
  auto* up = Part<CDoorPartUp>(door, 0);
  ASSERT_NE(up, nullptr);
  FrameAt(8.0f);
  EXPECT_EQ(door->state, kDoorClosed);
  EXPECT_EQ(up->started, 0);
  FrameAt(10.5f);  // within one step after the point
  EXPECT_EQ(door->state, kDoorOpened);
  EXPECT_EQ(up->started, 1);
  // The record's y of 2.0 plus a first step of 0.1.
  EXPECT_FLOAT_EQ(up->position.y, 2.1f) << "it starts moving on the frame it opens";
  FrameAt(19.2f);  // and within one step before: the test has no side
  EXPECT_EQ(door->state, kDoorSecondPassed);
  FrameAt(10.0f);
  EXPECT_EQ(door->state, kDoorOpened) << "the opening point starts it again";
  FrameAt(29.5f);
  EXPECT_EQ(OnlyDoor(), nullptr) << "the end point removes it with its parts";
}

TEST_F(DoorTest, ADoorWhoseEndComesWithItsOpeningGoesWithoutOpening) {
  // Opening and end both lie at 10, so one frame matches both points.
  PutDoor(DoorBody(10.0f, 20.0f, 10.0f, {{1}}).body());
  CDoor* door = OnlyDoor();
  ASSERT_NE(door, nullptr);
  FrameAt(10.0f);
  EXPECT_EQ(OnlyDoor(), nullptr);
}

TEST_F(DoorTest, TheFlagDoorFollowsItsItemFlags) {
  constexpr std::int32_t kFlag = 7;
  PutDoorFlg(FlagDoorBody(kFlag, {{2}}).body());
  CDoor* door = OnlyDoor();
  ASSERT_NE(door, nullptr);
  // The time stays 0 throughout, so only the flag's value can move this door.
  FrameAt(0.0f);
  EXPECT_EQ(door->state, kDoorClosed);
  GetEventItemFlags()[kFlag] = 1;
  FrameAt(0.0f);
  EXPECT_EQ(door->state, kDoorOpened);
  GetEventItemFlags()[kFlag] = 2;
  FrameAt(0.0f);
  EXPECT_EQ(door->state, kDoorSecondPassed);
  GetEventItemFlags()[kFlag] = 3;
  FrameAt(0.0f);
  EXPECT_EQ(OnlyDoor(), nullptr);
}

TEST_F(DoorTest, SwingingPartsComeToRestOrKeepTurningFaster) {
  struct Case {
    std::uint32_t type;
    // Steps of 10, 20 and 30 add up to 60; type 2 turns the other way.
    std::int16_t after_3;
    // 40 steps give 5 * 40 * 41 = 8200.
    std::int16_t at_rest;  // after 40 steps; 0: never rests
  };
  const Case kCases[] = {{2, -60, -8200}, {3, 60, 8200}, {4, 60, 0}, {5, 60, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type);
    // The later points lie far from 0 and 100, so after the opening frame nothing changes the
    // door's state while the part swings.
    PutDoor(DoorBody(0.0f, 1000.0f, 2000.0f, {{c.type}}).body());
    CDoor* door = OnlyDoor();
    ASSERT_NE(door, nullptr);
    auto* part = Part<CDoorPartSwing>(door, 0);
    ASSERT_NE(part, nullptr);
    FrameAt(0.0f);  // opens and takes its first step
    FrameAt(100.0f);
    FrameAt(100.0f);
    EXPECT_EQ(part->angle, c.after_3);
    // Starts at 3 because three frames have already run, the opening one included.
    for (int step = 3; step < 40; ++step) FrameAt(100.0f);
    if (c.at_rest != 0) {
      EXPECT_EQ(part->angle, c.at_rest);
      for (int step = 0; step < 20; ++step) FrameAt(100.0f);
      EXPECT_EQ(part->angle, c.at_rest) << "it stays at rest";
    } else {
      // Step n turns by 10 n: after N steps the angle is 5 N (N + 1), kept
      // to 16 bits however long the door lives.
      for (int step = 40; step < 5000; ++step) FrameAt(100.0f);
      // 125025000 in all; its low 16 bits are 47848, which reads as -17688 when signed.
      const std::int64_t turned = 5LL * 5000 * 5001;
      EXPECT_EQ(part->angle, static_cast<std::int16_t>(static_cast<std::uint16_t>(turned & 0xFFFF)));
    }
    // OnlyDoor needs a single child, so this case's door must go before the next is put.
    GetComponentRoot()->children().Clear();
  }
}

TEST_F(DoorTest, RisingAndSlidingPartsMoveOnceStarted) {
  PutDoor(DoorBody(5.0f, 1000.0f, 2000.0f, {{1}, {6}}).body());
  CDoor* door = OnlyDoor();
  ASSERT_NE(door, nullptr);
  auto* up = Part<CDoorPartUp>(door, 0);
  auto* slide = Part<CDoorPartSt2Slide>(door, 1);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(slide, nullptr);
  FrameAt(0.0f);
  EXPECT_FLOAT_EQ(up->position.y, 2.0f);
  EXPECT_FLOAT_EQ(slide->position.z, 3.0f);
  // The opening frame already counts as the first step, so three steps follow from here.
  FrameAt(5.0f);
  FrameAt(50.0f);
  FrameAt(50.0f);
  EXPECT_NEAR(up->position.y, 2.0f + 0.1f + 0.2f + 0.3f, 1e-5f);
  EXPECT_NEAR(slide->position.z, 3.0f - 0.02f - 0.04f - 0.06f, 1e-5f);
}

TEST_F(DoorTest, AnFcvPartPlaysItsLengthAndOneOfLengthZeroKeepsItsFirstPose) {
  EXPECT_EQ(DoorFcvLength(0), 0);
  EXPECT_EQ(DoorFcvLength(1), 95);
  EXPECT_EQ(DoorFcvLength(3), 102);
  EXPECT_EQ(DoorFcvLength(-1), 0);
  PutDoor(DoorBody(1000.0f, 1000.0f, 2000.0f, {{0, 0}, {0, 1}}).body());
  CDoor* door = OnlyDoor();
  ASSERT_NE(door, nullptr);
  auto* still = Part<CDoorPartFcv>(door, 0);
  auto* played = Part<CDoorPartFcv>(door, 1);
  ASSERT_NE(still, nullptr);
  ASSERT_NE(played, nullptr);
  // Runs past the second part's length of 95, to show that its time holds there.
  for (int frame = 0; frame < 120; ++frame) FrameAt(0.0f);
  EXPECT_EQ(still->time, 0.0f);
  EXPECT_EQ(still->fcv_position.x, 0.0f);
  EXPECT_EQ(still->angle_y, 0);
  EXPECT_EQ(played->time, 95.0f) << "it animates from its creation, without opening, and stops at its end";
}

TEST_F(DoorTest, APartOfAnUnknownTypeIsSkippedAndLaterRecordsAreRead) {
  // The type 3 record comes after both unknown ones, so it is read correctly only if a skipped
  // record still uses up its words.
  PutDoor(DoorBody(0.0f, 10.0f, 20.0f, {{1}, {7}, {0xFFFFFFFFu}, {3}}).body());
  CDoor* door = OnlyDoor();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->parts().count(), 2);
  EXPECT_NE(Part<CDoorPartUp>(door, 0), nullptr);
  EXPECT_NE(Part<CDoorPartSwing>(door, 1), nullptr);
  EXPECT_EQ(door->children().count(), 0) << "the container's own list stays empty";
}

TEST_F(DoorTest, ACountBeyondTheRecordCreatesNoDoor) {
  // Claims three parts but carries two.
  PutDoor(DoorBody(0.0f, 10.0f, 20.0f, {{1}, {2}}, 3).body());
  PutDoorFlg(DoorBody(0.0f, 10.0f, 20.0f, {}, -5).body());
  BodyWords short_head;
  // Ends after the first point, before the other points and the count.
  short_head.Point(1, 0.0f);
  PutDoor(short_head.body());
  // Counts the children directly because OnlyDoor would also return null for two doors.
  EXPECT_EQ(GetComponentRoot()->children().count(), 0);
}

}  // namespace
}  // namespace kwal::testing
