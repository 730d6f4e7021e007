#include "render3d/actor_access.h"

#include <gtest/gtest.h>

#include <cstring>

#include "box_figure.h"
#include "engine/matrix_stack.h"
#include "render3d/actor_build.h"
#include "render3d/actor_copies.h"
#include "render3d/actor_instance.h"
#include "render3d/model_error.h"
#include "render3d/node_tree.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

class ActorAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KzInitMatrixStacks();
    Kz3DClearLastError();
    actor_ = datagen::BuildBoxFigureActor();
    ASSERT_NE(actor_, nullptr);
  }
  void TearDown() override { Kz3DActorFree(actor_); }

  Kz3DActor* actor_ = nullptr;
};

TEST_F(ActorAccessTest, NodesAreFoundByNameIndexAndChild) {
  Kz3DActorNode* hips = Kz3DActorFindNode(actor_, "j_kosi");
  ASSERT_NE(hips, nullptr);
  EXPECT_EQ(Kz3DActorNodeGetBoneIndex(hips), 17);
  EXPECT_EQ(Kz3DActorGetNode(actor_, 17), hips);
  EXPECT_EQ(Kz3DActorNodeGetChildCount(hips), 2);
  EXPECT_STREQ(Kz3DActorNodeGetName(Kz3DActorNodeGetChild(hips, 1)), "j_rmomo_t");
  EXPECT_EQ(Kz3DActorNodeGetChild(hips, 2), nullptr) << "index = child count";
  EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadArgument);
  EXPECT_EQ(Kz3DActorGetNode(actor_, 28), nullptr);
  EXPECT_EQ(Kz3DActorNodeGetBaseBone(Kz3DActorGetDeformerNode(actor_, 0)), 0);
}

TEST_F(ActorAccessTest, SettersChangeOnlyBeyondTheirToleranceAndReportEarlierErrors) {
  Kz3DActorNode* node = Kz3DActorGetNode(actor_, 19);
  const int16_t counter = node->matrix_changes;
  node->flags &= ~(kActorMoved | kActorBuildMatrix);
  EXPECT_TRUE(Kz3DActorNodeSetRotation(node, 0.0001f, 0, 0));
  EXPECT_EQ(node->rotation.x, 0.0f) << "a squared difference of 1e-8 changes nothing";
  EXPECT_EQ(node->flags & (kActorMoved | kActorBuildMatrix), 0u);
  EXPECT_EQ(node->matrix_changes, counter);

  Kz3DActorGetNode(actor_, -1);  // records error 1
  EXPECT_FALSE(Kz3DActorNodeSetTranslation(node, 0, 5, 0)) << "an earlier error is still recorded";
  EXPECT_EQ(node->translation.y, 5.0f) << "the node changed all the same";
  EXPECT_NE(node->flags & kActorMoved, 0u);
}

TEST_F(ActorAccessTest, EnvelopeHandlesShowAndHideByName) {
  ModelBlockCount blocks;
  Kz3DEnvelopeHandle* handle = Kz3DEnvelopeFind(datagen::kFigureBellyModel, actor_);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->index, 0);
  Kz3DActorNode* belly = Kz3DActorFindNode(actor_, datagen::kFigureBellyNode);
  EXPECT_EQ(Kz3DActorNodeIsEnvelopeShown(belly, 0), 1);
  EXPECT_TRUE(Kz3DEnvelopeShow(handle, false));
  EXPECT_EQ(Kz3DActorNodeIsEnvelopeShown(belly, 0), 0);
  EXPECT_EQ(Kz3DActorNodeIsEnvelopeShown(belly, 1), -1);
  Kz3DEnvelopeRelease(handle);
  EXPECT_EQ(blocks.live(), 0);
  EXPECT_EQ(Kz3DEnvelopeFind("no_such_part", actor_), nullptr);
}

TEST_F(ActorAccessTest, CopiesOfActorsAndInstancesStandOnTheirOwn) {
  Kz3DNode* tree = datagen::BuildBoxFigure({"a", "b", "c"});
  Kz3DInstance* instance = BuildInstance(actor_, tree);
  ASSERT_NE(instance, nullptr);
  Kz3DActor* copy = Kz3DActorDuplicate(actor_);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(Kz3DActorGetNode(copy, 17), Kz3DActorGetNode(actor_, 17));
  EXPECT_EQ(Kz3DActorGetNode(copy, 17)->parent, Kz3DActorGetRoot(copy));
  EXPECT_STREQ(Kz3DActorGetNode(copy, 17)->name, "j_kosi");

  Kz3DNode* tree_copy = Kz3DNodeDuplicate(tree);
  Kz3DInstance* instance_copy = Kz3DInstanceDuplicate(instance, copy, tree_copy);
  ASSERT_NE(instance_copy, nullptr);
  int elements = 0;
  for (Kz3DInstanceElement* e = instance_copy->first; e != nullptr; e = e->next, ++elements) {
    EXPECT_NE(e->flags & kElementCopyAll, 0u) << "the first apply copies everything";
    EXPECT_NE(Kz3DNodeFind(tree_copy, e->model_node->name), nullptr);
  }
  EXPECT_EQ(elements, instance->element_count);

  // An actor that lacks a node's name ends the copy's chain there.
  char* renamed = Kz3DActorGetNode(copy, 1)->name;
  renamed[0] = 'x';
  Kz3DInstance* cut = Kz3DInstanceDuplicate(instance, copy, tree_copy);
  int cut_elements = 0;
  for (Kz3DInstanceElement* e = cut->first; e != nullptr; e = e->next) ++cut_elements;
  EXPECT_LT(cut_elements, elements);
  EXPECT_EQ(cut->element_count, instance->element_count) << "the count is the source's";

  Kz3DInstanceDelete(cut);
  Kz3DInstanceDelete(instance_copy);
  Kz3DInstanceDelete(instance);
  Kz3DNodeRelease(tree_copy);
  Kz3DNodeRelease(tree);
  Kz3DActorFree(copy);
}

}  // namespace
}  // namespace kwal::testing
