/*
 * Checks how a table object reads its placement record and how it takes and gives up an entry in a
 * table shared between objects. Records are put together byte by byte, so the expected layout does
 * not depend on the host's byte order. The fixture keeps one ready record per kind and owns the
 * objects that Place() starts from them, and the tests then watch the table through each object's
 * slot and the count per kind.
 */
#include "app/objects/tbl_obj_task.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/objects/object_task_fixture.h"

namespace kwal::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 0xC000 goes in as 0x00, 0xC0. The cast drops the upper bits.
void PutU16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutFloat(Bytes& bytes, float value) {
  const auto word = std::bit_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

// The head takes 2 + 3 * 2 + 3 * 4 = 20 bytes, and the parameter block starts right after it at
// offset 20.
Bytes PlacementRecord(std::uint8_t kind, std::uint8_t sub_type, Bytes parameters = {}) {
  Bytes record = {kind, sub_type};
  PutU16(record, 0x0010);
  PutU16(record, 0xC000);
  PutU16(record, 0xFFFF);
  PutFloat(record, 1.5f);
  PutFloat(record, -2.0f);
  PutFloat(record, 300.25f);
  record.insert(record.end(), parameters.begin(), parameters.end());
  return record;
}

struct PlacedObject : TblObjTask {};

class TblObjTaskTest : public ObjectTaskTest {
 protected:
  // The kind must be 0 to 3, as it indexes the prepared records. The returned reference survives
  // later calls, because a growing vector moves the unique_ptrs and not the objects.
  PlacedObject& Place(std::uint8_t kind) {
    objects_.push_back(std::make_unique<PlacedObject>());
    EXPECT_TRUE(objects_.back()->Init(record_of_kind_[kind]));
    return *objects_.back();
  }

  void SetUp() override {
    ObjectTaskTest::SetUp();
    for (int kind = 0; kind < 4; ++kind)
      record_of_kind_[kind] = PlacementRecord(static_cast<std::uint8_t>(kind), 0);
  }

  // Declared before the objects so that it is destroyed after them: an initialised object's
  // parameters point into its record.
  Bytes record_of_kind_[4];
  std::vector<std::unique_ptr<PlacedObject>> objects_;
};

TEST_F(TblObjTaskTest, InitReadsTheRecordLittleEndianAndWidensAnglesWithoutSign) {
  const Bytes record = PlacementRecord(7, 3, {0xAA, 0xBB, 0xCC});
  PlacedObject object;
  ASSERT_TRUE(object.Init(record));
  EXPECT_EQ(object.kind, 7);
  EXPECT_EQ(object.sub_type, 3);
  EXPECT_EQ(object.angle_x, 0x0010);
  // 0xC000 has its top bit set, so a sign-extending read would give -16384 here instead of 49152.
  EXPECT_EQ(object.angle_y, 0xC000);
  EXPECT_EQ(object.angle_z, 0xFFFF);
  EXPECT_EQ(object.position.x, 1.5f);
  EXPECT_EQ(object.position.y, -2.0f);
  EXPECT_EQ(object.position.z, 300.25f);
  ASSERT_EQ(object.parameters.size(), 3u);
  EXPECT_EQ(object.parameters.data(), record.data() + 20) << "the block stays in the record";
  EXPECT_EQ(object.slot, 0);
  EXPECT_EQ(CountTableObjectsOfKind(7), 1);
}

TEST_F(TblObjTaskTest, ARecordShorterThanItsHeadIsRefused) {
  const Bytes record = PlacementRecord(7, 3);
  ASSERT_EQ(record.size(), 20u);
  PlacedObject object;
  // One byte short of the 20-byte head, the closest length that must fail.
  EXPECT_FALSE(object.Init(std::span(record).first(19)));
  EXPECT_FALSE(object.Init({}));
  EXPECT_EQ(object.slot, kUnlistedTableSlot);
  EXPECT_EQ(object.kind, 0);
  EXPECT_EQ(object.position.x, 0.0f);
  // The refused object still has kind 0, so a wrongly listed one would be counted here.
  EXPECT_EQ(CountTableObjectsOfKind(0), 0);
  EXPECT_EQ(LoggedErrors("placement record of 19 bytes"), 1);

  EXPECT_TRUE(object.Init(record)) << "exactly the head, with an empty parameter block";
  EXPECT_TRUE(object.parameters.empty());
}

TEST_F(TblObjTaskTest, TheThirtyThirdObjectRunsUnlistedAndAFreedEntryIsTakenLowestFirst) {
  for (int i = 0; i < kTableObjectEntries; ++i) EXPECT_EQ(Place(1).slot, i);
  PlacedObject& extra = Place(2);
  EXPECT_EQ(extra.slot, kUnlistedTableSlot);
  EXPECT_EQ(CountTableObjectsOfKind(1), 32);
  EXPECT_EQ(CountTableObjectsOfKind(2), 0);

  extra.Unregister();
  EXPECT_EQ(CountTableObjectsOfKind(1), 32) << "unregistering the unlisted object changes nothing";

  objects_[20]->Unregister();
  objects_[5]->Unregister();
  EXPECT_EQ(CountTableObjectsOfKind(1), 30);
  // Entry 20 was freed first, yet 5 is taken first: the choice goes by index, not by the time of
  // freeing.
  EXPECT_EQ(Place(3).slot, 5);
  EXPECT_EQ(Place(3).slot, 20);
  EXPECT_EQ(CountTableObjectsOfKind(3), 2);
}

TEST_F(TblObjTaskTest, AnEntryIsClearedOnlyByTheObjectItNames) {
  PlacedObject& old_object = Place(1);
  ClearTableObjects();  // stage set-up while the object still lives
  EXPECT_EQ(CountTableObjectsOfKind(1), 0);
  PlacedObject& new_object = Place(2);
  ASSERT_EQ(new_object.slot, 0);
  // The old object still holds slot 0 although the table was cleared under it. Freeing by slot
  // number alone would drop the new object, so the entry has to be compared with the caller.
  old_object.Unregister();
  EXPECT_EQ(CountTableObjectsOfKind(2), 1) << "the old object's slot now names the new one";
  new_object.Unregister();
  new_object.Unregister();
  EXPECT_EQ(CountTableObjectsOfKind(2), 0);
}

TEST_F(TblObjTaskTest, DestructionLeavesTheTable) {
  Place(1);
  Place(1);
  // Erasing destroys the first object, and its destructor frees slot 0. The second object keeps
  // slot 1, so the next one placed gets 0.
  objects_.erase(objects_.begin());
  EXPECT_EQ(CountTableObjectsOfKind(1), 1);
  EXPECT_EQ(Place(1).slot, 0);
}

}  // namespace
}  // namespace kwal::testing
