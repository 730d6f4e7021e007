/*
 * Exercises the access calls of an actor built from the box figure: finding nodes, moving them,
 * hiding envelopes, and copying actors, model trees and the instances that tie the two together.
 * The fixture builds a new actor for each test and frees it at the end. The calls share one
 * recorded last error, which stays set until it is cleared and affects what later setters return.
 * The copy tests check that nothing in a copy points back to its source, and that nodes, bones and
 * elements lie in memory in the order in which they are walked.
 */
#include "render3d/actor_access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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
    // The last error outlives a test, and an error left by an earlier one would make the setters
    // here return false.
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
  // Name and index must lead to the very same node, so the pointers are compared and not just the
  // names.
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
  // Both flags are cleared first, so that finding them set or clear later is the work of the
  // setter under test.
  node->flags &= ~(kActorMoved | kActorBuildMatrix);
  // A change below the tolerance is dropped but still counts as success. Node 19 starts with no
  // rotation, so 0.0001 differs by too little to be stored, flagged or counted.
  EXPECT_TRUE(Kz3DActorNodeSetRotation(node, 0.0001f, 0, 0));
  EXPECT_EQ(node->rotation.x, 0.0f) << "a squared difference of 1e-8 changes nothing";
  EXPECT_EQ(node->flags & (kActorMoved | kActorBuildMatrix), 0u);
  EXPECT_EQ(node->matrix_changes, counter);

  Kz3DActorGetNode(actor_, -1);  // records error 1
  // The result tells whether an error is on record, not whether this call worked, so callers must
  // not take false to mean that the node is unchanged.
  EXPECT_FALSE(Kz3DActorNodeSetTranslation(node, 0, 5, 0)) << "an earlier error is still recorded";
  EXPECT_EQ(node->translation.y, 5.0f) << "the node changed all the same";
  EXPECT_NE(node->flags & kActorMoved, 0u);
}

TEST_F(ActorAccessTest, EnvelopeHandlesShowAndHideByName) {
  // The count starts before the handle is made, so that the zero after the release proves that the
  // handle gave back its memory.
  ModelBlockCount blocks;
  Kz3DEnvelopeHandle* handle = Kz3DEnvelopeFind(datagen::kFigureBellyModel, actor_);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->index, 0);
  Kz3DActorNode* belly = Kz3DActorFindNode(actor_, datagen::kFigureBellyNode);
  EXPECT_EQ(Kz3DActorNodeIsEnvelopeShown(belly, 0), 1);
  EXPECT_TRUE(Kz3DEnvelopeShow(handle, false));
  EXPECT_EQ(Kz3DActorNodeIsEnvelopeShown(belly, 0), 0);
  // The answer has three values: 1 for shown, 0 for hidden and -1 for an envelope index that the
  // node does not have. Testing it as a plain bool would take -1 for shown.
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
  // The links inside a copy must be rebuilt to its own nodes; a parent still pointing into the
  // source would dangle once the source is freed.
  EXPECT_EQ(Kz3DActorGetNode(copy, 17)->parent, Kz3DActorGetRoot(copy));
  EXPECT_STREQ(Kz3DActorGetNode(copy, 17)->name, "j_kosi");

  Kz3DNode* tree_copy = Kz3DNodeDuplicate(tree);
  Kz3DInstance* instance_copy = Kz3DInstanceDuplicate(instance, copy, tree_copy);
  ASSERT_NE(instance_copy, nullptr);
  int elements = 0;
  for (Kz3DInstanceElement* e = instance_copy->first; e != nullptr; e = e->next, ++elements) {
    EXPECT_NE(e->flags & kElementCopyAll, 0u) << "the first apply copies everything";
    // Each element of the copy has to name a node that the copied tree contains, since the
    // instance was moved over to that tree.
    EXPECT_NE(Kz3DNodeFind(tree_copy, e->model_node->name), nullptr);
  }
  EXPECT_EQ(elements, instance->element_count);

  // An actor that lacks a node's name ends the copy's chain there.
  char* renamed = Kz3DActorGetNode(copy, 1)->name;
  // Changing the first letter in place is enough to make the lookup by name fail for this one
  // node.
  renamed[0] = 'x';
  Kz3DInstance* cut = Kz3DInstanceDuplicate(instance, copy, tree_copy);
  int cut_elements = 0;
  for (Kz3DInstanceElement* e = cut->first; e != nullptr; e = e->next) ++cut_elements;
  EXPECT_LT(cut_elements, elements);
  // After such a cut the count is larger than the chain, so code must follow next until null and
  // not trust element_count.
  EXPECT_EQ(cut->element_count, instance->element_count) << "the count is the source's";

  // The instances go first, because their elements point to nodes of the trees released below.
  Kz3DInstanceDelete(cut);
  Kz3DInstanceDelete(instance_copy);
  Kz3DInstanceDelete(instance);
  Kz3DNodeRelease(tree_copy);
  Kz3DNodeRelease(tree);
  Kz3DActorFree(copy);
}

// The actor passes walk a copy's nodes, and applying an instance walks its
// elements, in the order they lie in memory.
TEST_F(ActorAccessTest, CopiesKeepNodesBonesAndElementsInOneArrayEachInWalkOrder) {
  Kz3DActor* copy = Kz3DActorDuplicate(actor_);
  ASSERT_NE(copy, nullptr);
  // Copying a copy as well shows that the layout also holds when the source is itself laid out in
  // arrays.
  Kz3DActor* copy_of_copy = Kz3DActorDuplicate(copy);
  ASSERT_NE(copy_of_copy, nullptr);
  for (Kz3DActor* actor : {copy, copy_of_copy}) {
    std::vector<Kz3DActorNode*> walk;
    std::vector<Kz3DBone*> bones;
    // A local struct with a static function stands in for a nested function, which C++ does not
    // allow, and can call itself. It visits a node, then its children, then its next sibling, and
    // this is the walk order that the arrays must keep.
    struct Walk {
      static void Visit(Kz3DActorNode* node, std::vector<Kz3DActorNode*>* walk, std::vector<Kz3DBone*>* bones) {
        for (; node != nullptr; node = node->sibling) {
          walk->push_back(node);
          if (node->bone != nullptr) bones->push_back(node->bone);
          Visit(node->child, walk, bones);
        }
      }
    };
    Walk::Visit(Kz3DActorGetRoot(actor), &walk, &bones);
    // With fewer than two entries the checks below would pass without comparing any neighbours.
    ASSERT_GT(walk.size(), 1u);
    ASSERT_GT(bones.size(), 1u);
    // Entry i must lie exactly i places after the first, which holds only if all nodes share one
    // array without gaps and in walk order.
    for (size_t i = 0; i < walk.size(); ++i) EXPECT_EQ(walk[i], walk[0] + i) << i;
    for (size_t i = 0; i < bones.size(); ++i) EXPECT_EQ(bones[i], bones[0] + i) << i;
    EXPECT_STREQ(Kz3DActorGetNode(actor, 17)->name, "j_kosi");
    EXPECT_EQ(Kz3DActorGetNode(actor, 17)->bone->index, 17);
  }

  Kz3DNode* tree = datagen::BuildBoxFigure({"a", "b", "c"});
  Kz3DInstance* built = BuildInstance(actor_, tree);
  ASSERT_NE(built, nullptr);
  Kz3DNode* tree_copy = Kz3DNodeDuplicate(tree);
  Kz3DInstance* copied = Kz3DInstanceDuplicate(built, copy, tree_copy);
  ASSERT_NE(copied, nullptr);
  // The layout is checked for the instance as built and for its copy, as both are walked in the
  // same way.
  for (Kz3DInstance* instance : {built, copied}) {
    int index = 0;
    // The instance keeps its own place in the walk, so it is rewound before the first element is
    // asked for. The loop ends when the next element is null.
    Kz3DInstanceRewind(instance);
    while (Kz3DInstanceElement* element = Kz3DInstanceNextElement(instance)) {
      EXPECT_EQ(element, instance->first + index) << index;
      EXPECT_NE(element->name, nullptr);
      ++index;
    }
    EXPECT_EQ(index, built->element_count);
  }
  EXPECT_TRUE(Kz3DInstanceApply(copied));
  // Applying the instance carries the actor node's local matrix over to the model node of the same
  // name; one entry of it is compared here.
  EXPECT_EQ(Kz3DNodeFind(tree_copy, "j_kosi")->local.m[3][1], Kz3DActorGetNode(copy, 17)->local.m[3][1]);

  Kz3DInstanceDelete(copied);
  Kz3DInstanceDelete(built);
  Kz3DNodeRelease(tree_copy);
  Kz3DNodeRelease(tree);
  Kz3DActorFree(copy_of_copy);
  Kz3DActorFree(copy);
}

}  // namespace
}  // namespace kwal::testing
