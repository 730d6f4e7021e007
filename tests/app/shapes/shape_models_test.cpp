// Shape sets on the demo data as the started game wires them: banks through
// the load queue, model pairs that grow and shrink, attaching and morphing.
#include "app/shapes/shape_models.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/models/model_banks.h"
#include "game/scenes/game_frame_fixture.h"
#include "app/scenes/scene_machine.h"
#include "app/shapes/shape_banks.h"
#include "demo_models.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "render3d/mesh_iterators.h"
#include "render3d/model_lifetime.h"

namespace kwal {
namespace {

using Weights = std::vector<std::pair<int, float>>;

// Fixture that runs the game past its boot scene and loads shape data bank 0 and shape frame bank
// 0. The base model is left to the tests that need one; PlaceBaseModel puts it in its slot and
// TearDown takes it out again.
class ShapeModelsTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    // The limit of 2000 frames turns a boot that hangs into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) Frame();
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
    RequestShpdBankLoad(0);
    RequestShpfBankLoad(0);
    // The two requests above go through the load queue, so it has to be drained before the banks
    // can be looked up.
    DrainLoadQueue();
    ASSERT_NE(GetShapeData(0), nullptr);
    ASSERT_NE(GetShapeFrame(0), nullptr);
  }
  void TearDown() override {
    // Shape data goes first, while the base model still exists. The slot is then emptied before
    // the model is released, so the base class tears down without a slot that points at a freed
    // model.
    ReleaseAllShapeData();
    if (base_ != nullptr) {
      ModelSlot* slot = GetModelSlot(ShapeSetBaseModel(0));
      slot->model = nullptr;
      slot->state = 0;
      Kz3DModelRelease(base_);
    }
    GameFrameTest::TearDown();
  }
  // Set 0's base model in its slot, as its bank would put it there.
  void PlaceBaseModel() {
    // The fixture keeps its own pointer to the model, and a non-null base_ is what tells TearDown
    // to release it.
    base_ = datagen::BuildModel(datagen::BoxModel("face", {-1, -1, -1}, {1, 1, 1}, ""));
    ASSERT_NE(base_, nullptr);
    ModelSlot* slot = GetModelSlot(ShapeSetBaseModel(0));
    slot->model = base_;
    slot->state = 0x40000000;
  }
  // Builds a reference to set 0. Animation -1 steps through the targets in sequence, with time
  // counted in targets; animation 0 follows the curves of frame bank 0, with time counted in
  // frames.
  static ShapeModelRef Ref(std::int16_t animation, float time) {
    ShapeModelRef ref;
    InitShapeModelRef(ref);
    ref.shape_set = 0;
    ref.animation = animation;
    ref.time = time;
    return ref;
  }
  Kz3DModel* base_ = nullptr;
};

TEST_F(ShapeModelsTest, MorphWeightsInSequenceAndAlongTheFrameCurves) {
  struct Case {
    std::int16_t animation;
    float time;
    Weights weights;
    float evaluated;
  };
  // In sequence, the whole part of the time picks a target and the fraction blends towards the
  // next: 1.25 gives target 1 a weight of 0.75 and target 2 a weight of 0.25. At 0.5 the blend
  // starts from the base shape, which gets no entry. Times past the three targets wrap, so 4.5
  // becomes 1.5. Along the curves the loop is 60 frames long, so 120 evaluates at 60.
  const Case cases[] = {
      {-1, 1.25f, {{1, 0.75f}, {2, 0.25f}}, 1.25f},
      {-1, 0.5f, {{1, 0.5f}}, 0.5f},
      {-1, 3.0f, {{3, 1.0f}}, 3.0f},  // an exact multiple of the three targets: their end
      {-1, 4.5f, {{1, 0.5f}, {2, 0.5f}}, 1.5f},
      {0, 30.0f, {{1, 1.0f}}, 30.0f},
      {0, 120.0f, {}, 60.0f},  // the loop's end, where the curve is 0 again
  };
  for (const Case& c : cases) {
    // No case expects -1, so an output that was left unwritten would show.
    float evaluated = -1.0f;
    bool ended = false;
    const Weights weights = ShapeMorphWeights(Ref(c.animation, c.time), &evaluated, &ended);
    ASSERT_EQ(weights.size(), c.weights.size()) << c.animation << " at " << c.time;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      EXPECT_EQ(weights[i].first, c.weights[i].first) << c.time;
      EXPECT_FLOAT_EQ(weights[i].second, c.weights[i].second) << c.time;
    }
    EXPECT_FLOAT_EQ(evaluated, c.evaluated) << c.time;
  }
  float evaluated = 0.0f;
  bool ended = false;
  // The end is judged by the next step: 2.5 + 1 = 3.5 lies beyond 3, while 1.5 + 1 = 2.5 below
  // does not.
  ShapeMorphWeights(Ref(-1, 2.5f), &evaluated, &ended);
  EXPECT_TRUE(ended) << "speed 1 past the last of three targets";
  ShapeMorphWeights(Ref(-1, 1.5f), &evaluated, &ended);
  EXPECT_FALSE(ended);
}

// Follows the pairs of set 0 through loading, lending, shrinking and release. A pair records the
// address of the reference that borrowed it, so a reference must stay in place until it is
// detached.
TEST_F(ShapeModelsTest, PairsGrowAndShrinkButNeverBelowTheOwnedOnes) {
  PlaceBaseModel();
  // The first argument is the wanted number of pairs, the second the shape set.
  RequestShpMdlLoad(2, 0);
  DrainLoadQueue();
  ASSERT_EQ(GetShapeSetPairCount(0), 2);
  ASSERT_NE(GetShapeSetPairs(0)[1].models[1], nullptr);
  EXPECT_NE(GetShapeSetPairs(0)[1].models[1], base_) << "private copies";

  ShapeModelRef first = Ref(-1, 0);
  ShapeModelRef second = Ref(-1, 0);
  AttachShapeModel(first);
  AttachShapeModel(second);
  EXPECT_EQ(GetShapeSetPairs(0)[1].owner, &second);
  EXPECT_EQ(second.models[0], GetShapeSetPairs(0)[1].models[0]);
  // A clear flag means the models are borrowed from the pair, so the reference does not own them.
  EXPECT_EQ(second.flags & kShapeOwnsModels, 0u);

  RequestShpMdlLoad(1, 0);  // two owned pairs: the shrink is abandoned
  DrainLoadQueue();
  EXPECT_EQ(GetShapeSetPairCount(0), 2);
  DetachShapeModel(first);
  EXPECT_EQ(GetShapeSetPairs(0)[0].owner, nullptr) << "the lent pair is back";
  RequestShpMdlLoad(1, 0);
  DrainLoadQueue();
  ASSERT_EQ(GetShapeSetPairCount(0), 1);
  // Pair 0 was free and pair 1 was owned by second. Shrinking to one therefore moves the owned
  // pair down to index 0 instead of cutting off the end of the list.
  EXPECT_EQ(GetShapeSetPairs(0)[0].owner, &second) << "the owned pair is kept";
  // Asking for the count already reached changes nothing.
  RequestShpMdlLoad(1, 0);
  DrainLoadQueue();
  EXPECT_EQ(GetShapeSetPairCount(0), 1);

  // Every pair taken: own copies; a second attach hands them to delayed frees.
  ShapeModelRef third = Ref(-1, 0);
  // The single remaining pair still belongs to second, so third has to get models of its own.
  AttachShapeModel(third);
  EXPECT_NE(third.flags & kShapeOwnsModels, 0u);
  ASSERT_NE(third.models[0], nullptr);
  // Both references are detached before the release request, because an owned pair holds back a
  // shrink.
  DetachShapeModel(third);
  DetachShapeModel(second);
  RequestShpMdlRelease(0);
  DrainLoadQueue();
  EXPECT_EQ(GetShapeSetPairCount(0), 0);
}

TEST_F(ShapeModelsTest, DrawingWritesTheMorphedPositionsIntoThisFramesModel) {
  PlaceBaseModel();
  // No pairs were requested for the set, so attaching gives the reference its own copies.
  ShapeModelRef ref = Ref(-1, 1.5f);
  AttachShapeModel(ref);
  ASSERT_NE(ref.flags & kShapeOwnsModels, 0u);
  // Drawing writes into one of the two models, chosen by the parity of the frame. With both
  // entries pointing at the first model the result lands there in either case. The second pointer
  // is put back afterwards so that detaching sees two distinct models again.
  Kz3DModel* other = ref.models[1];
  ref.models[1] = ref.models[0];  // either parity
  DrawShapeModel(ref);
  ref.models[1] = other;
  EXPECT_FLOAT_EQ(ref.evaluated_time, 1.5f);
  // The vertices are read between refreshing and committing the model's buffers.
  Kz3DModelRefreshBuffers(ref.models[0]);
  // Targets 1 and 2 at half weight each: vertex 0 up by 0.5, vertex 1 by 1.
  float position[3];
  // The position is the first 12 bytes of a vertex, three floats.
  std::memcpy(position, Kz3DMeshGetVertex(ref.models[0], 0, 0, 0), 12);
  EXPECT_FLOAT_EQ(position[2], 0.5f);
  std::memcpy(position, Kz3DMeshGetVertex(ref.models[0], 0, 0, 1), 12);
  EXPECT_FLOAT_EQ(position[0], 1.0f);
  EXPECT_FLOAT_EQ(position[2], 1.0f);
  Kz3DModelCommitBuffers(ref.models[0]);
  DetachShapeModel(ref);
}

}  // namespace
}  // namespace kwal
