#include "app/objects/shape_model_ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/objects/object_task_fixture.h"
#include "support/model_blocks.h"
#include "render3d/model_lifetime.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;

class ShapeModelRefTest : public ObjectTaskTest {};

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
  PoolCallLog log;
  ShapeModelRef own;
  InitShapeModelRef(own);
  log.Name(&own, "own");
  own.shape_set = 3;
  own.flags = kShapeOwnsModels;
  own.models[0] = NewModelRecord();
  own.models[1] = NewModelRecord();
  DetachShapeModel(own);
  EXPECT_EQ(blocks.live(), 0) << "both copies are freed";
  EXPECT_EQ(own.models[0], nullptr);
  EXPECT_EQ(log.Take(), Lines{});
  DetachShapeModel(own);
  EXPECT_EQ(log.Take(), (Lines{"ReleaseShapeModelUser(own)"}))
      << "the released copies are not released again";

  ShapeModelRef lent;
  InitShapeModelRef(lent);
  log.Name(&lent, "lent");
  lent.shape_set = 3;
  Kz3DModel* pair = NewModelRecord();
  lent.models[0] = pair;
  DetachShapeModel(lent);
  EXPECT_EQ(log.Take(), (Lines{"ReleaseShapeModelUser(lent)"}));
  EXPECT_EQ(blocks.live(), 1) << "a lent model stays with its shape set";
  Kz3DModelRelease(pair);
}

}  // namespace
}  // namespace kwal::testing
