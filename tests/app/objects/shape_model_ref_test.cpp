/*
 * Checks the two ways a shape reference can hold its models. With kShapeOwnsModels they are its
 * own copies and are freed on detaching; otherwise they are a pair lent by a shape set, which is
 * handed back by clearing the pair's owner.
 */
#include "app/objects/shape_model_ref.h"

#include <gtest/gtest.h>

#include "app/objects/object_task_fixture.h"
#include "app/shapes/shape_models.h"
#include "render3d/model_lifetime.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

class ShapeModelRefTest : public ObjectTaskTest {
 protected:
  void TearDown() override {
    // Loaded shape sets are global, so set 3 would otherwise still be there for the next test.
    ReleaseAllShapeData();
    ObjectTaskTest::TearDown();
  }
};

TEST_F(ShapeModelRefTest, AFreshReferenceHasNoShapeSetAndNoModels) {
  ShapeModelRef ref;
  InitShapeModelRef(ref);
  EXPECT_EQ(ref.flags, 0u);
  EXPECT_EQ(ref.shape_set, -1);
  EXPECT_EQ(ref.animation, -1);
  EXPECT_EQ(ref.time, 0.0f);
  EXPECT_EQ(ref.speed, 1.0f);
  EXPECT_EQ(ref.models[0], nullptr);
  EXPECT_EQ(ref.models[1], nullptr);
}

TEST_F(ShapeModelRefTest, DetachingReleasesOwnCopiesOnceOrHandsALentPairBack) {
  ModelBlockCount blocks;
  ShapeModelRef own;
  InitShapeModelRef(own);
  own.shape_set = 3;
  own.flags = kShapeOwnsModels;
  own.models[0] = NewModelRecord();
  own.models[1] = NewModelRecord();
  DetachShapeModel(own);
  EXPECT_EQ(blocks.live(), 0) << "both copies are freed";
  EXPECT_EQ(own.models[0], nullptr);
  DetachShapeModel(own);
  EXPECT_EQ(blocks.live(), 0) << "the released copies are not released again";

  // Set 3 with one pair (its base model is not loaded, so the pair is empty).
  ASSERT_EQ(ShpMdlLoadStep(LoadJob{1, (1 << 16) | 3}), 2);
  // The job number holds the pair count in its high half and the set in its low half: (1 << 16) |
  // 3 is one pair for set 3. The same job is stepped twice, and the second step's 1 comes with the
  // pair in place.
  ASSERT_EQ(ShpMdlLoadStep(LoadJob{1, (1 << 16) | 3}), 1);
  ASSERT_EQ(GetShapeSetPairCount(3), 1);
  ShapeModelRef lent;
  InitShapeModelRef(lent);
  lent.shape_set = 3;
  AttachShapeModel(lent);
  // The pair knows its borrower by address, so a reference must stay where it is until it is
  // detached.
  EXPECT_EQ(GetShapeSetPairs(3)[0].owner, &lent);
  DetachShapeModel(lent);
  EXPECT_EQ(GetShapeSetPairs(3)[0].owner, nullptr) << "the pair is the set's to lend again";
}

}  // namespace
}  // namespace kwal::testing
