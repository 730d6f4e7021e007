/*
 * Follows a skinned actor through one frame: node transforms become world matrices, weight lists
 * blend the bones into envelope vertices, and an instance copies matrices and vertices into a
 * separate model tree. TwoBoneActor and ModelTree supply matching halves of that path, and Animate
 * runs its passes in order. The recorded last error is shared state that makes skinning fail until
 * it is cleared. Further tests cover vertex blocks shared between copies of a tree and the release
 * of all blocks.
 */
#include "render3d/actor_skin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/matrix_stack.h"
#include "render3d/actor_build.h"
#include "render3d/actor_copies.h"
#include "render3d/actor_instance.h"
#include "render3d/actor_passes.h"
#include "render3d/group_vertices.h"
#include "render3d/mesh_iterators.h"
#include "render3d/model_alloc.h"
#include "render3d/model_error.h"
#include "render3d/model_image_fixture.h"
#include "render3d/model_lifetime.h"
#include "render3d/node_tree.h"
#include "render3d/render_core_fixture.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// Two bones in a chain (bone 1 one unit above bone 0) and a deformer node
// "skin" over both, with one envelope "skin_mesh" of four vertices:
//   0: on bone 1 alone;
//   1: half on each bone;
//   2: a weight list that is empty;
//   3: on bone 0 with a weight whose square is 1.05.
// Bone 1 turns a quarter turn about z; deformer and bones start at their
// bind pose.
struct TwoBoneActor {
  // Members are initialised in the order they are declared, and each node needs the actor and its
  // parent to exist, so this order must stay. The sizes are two bones, one deformer and four
  // weight lists, matching the indices used in the constructor.
  Kz3DActor* actor = NewHeapActor(2, 1, 4);
  Kz3DActorNode* root = AddActorNode(actor, nullptr, "root");
  Kz3DActorNode* bone0 = AddActorNode(actor, root, "bone0");
  Kz3DActorNode* bone1 = AddActorNode(actor, bone0, "bone1");
  Kz3DActorNode* skin = AddActorNode(actor, root, "skin");
  Kz3DEnvelope* envelope = nullptr;

  TwoBoneActor() {
    MakeActorBone(actor, bone0, 0);
    MakeActorBone(actor, bone1, 1);
    bone0->flags |= kActorBuildMatrix;
    bone1->flags |= kActorBuildMatrix | kActorTranslated;
    bone1->translation = {0, 1, 0};
    // Translation sits in row 3 of the matrix. Bone 1's joint is at (0, 1, 0), and the inverse
    // takes that 1 off again: at the bind pose (1, 1, z) becomes (1, 0, z) in the bone's space and
    // returns to (1, 1, z). Change one of the two and the other must follow.
    bone1->bone->bind.m[3][1] = 1;
    bone1->bone->inverse_bind.m[3][1] = -1;
    Kz3DDeformer* deformer = MakeActorDeformer(actor, skin, 0, {0, 1});
    envelope = AddActorEnvelope(deformer, "skin_mesh", 4);
    SetActorWeightList(actor, 0, {{1, 1.0f}});
    SetActorWeightList(actor, 1, {{0, 0.5f}, {1, 0.5f}});
    SetActorWeightList(actor, 2, {});
    // The weight is about 1.0247, so the blended normal (1, 0, 0) ends up with a squared length of
    // 1.05.
    SetActorWeightList(actor, 3, {{0, std::sqrt(1.05f)}});
    for (int i = 0; i < 4; ++i) {
      Kz3DSkinVertex& v = envelope->vertices[i];
      // Vertex i uses list i, and z = i keeps the four vertices apart.
      v.weight_list = i;
      v.source_position = {1, 1, static_cast<float>(i)};
      v.source_normal = {1, 0, 0};
      v.position = v.source_position;
      v.normal = v.source_normal;
    }
  }
  // Frees the nodes and envelope that the other members point to, so an instance built on this
  // actor is deleted before the figure goes out of scope.
  ~TwoBoneActor() { Kz3DActorFree(actor); }

  void TurnBone1() {
    bone1->rotation = {0, 0, kQuarterTurn};
    bone1->flags |= kActorRotated;
  }
};

class ActorSkinTest : public RenderCoreTest {
 protected:
  // Matrix stacks and the last error outlive a single test; an error left by an earlier one would
  // make the next skinning call fail.
  void SetUp() override {
    RenderCoreTest::SetUp();
    KzInitMatrixStacks();
    Kz3DClearLastError();
  }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST_F(ActorSkinTest, TwoBoneSkinningGivesTheHandComputedVertices) {
  TwoBoneActor figure;
  figure.TurnBone1();
  // Skinning reads the bones' world matrices, so this pass has to run first.
  ASSERT_TRUE(Kz3DActorUpdateWorld(figure.actor));
  ASSERT_TRUE(Kz3DActorSkin(figure.actor));
  const Kz3DSkinVertex* v = figure.envelope->vertices;
  // Bone 1 turns (1, 1, z) about its joint (0, 1, 0): x becomes y.
  ExpectNear(v[0].position, {0, 2, 0}, "on bone 1");
  ExpectNear(v[0].normal, {0, 1, 0}, "on bone 1");
  // Bone 0 leaves the vertex at (1, 1, 1) and bone 1 takes it to (0, 2, 1); the average is (0.5,
  // 1.5, 1).
  ExpectNear(v[1].position, {0.5f, 1.5f, 1}, "half on each");
  // The blended normal is (0.5, 0.5, 0) with a squared length of 0.5, so it is scaled back to unit
  // length, about 0.7071 on each axis.
  ExpectNear(v[1].normal, {std::sqrt(0.5f), std::sqrt(0.5f), 0}, "half on each, renormalised");
  ExpectNear(v[2].position, {0, 0, 0}, "an empty weight list");
  ExpectNear(v[2].normal, {0, 0, 0}, "a zero normal stays zero");
  // Small deviations from unit length are not corrected: 1.05 passes through, while the 0.5 of
  // vertex 1 is renormalised.
  EXPECT_NEAR(v[3].normal.x * v[3].normal.x, 1.05f, 1e-5f) << "a squared length of 1.05 is kept";
  EXPECT_EQ(figure.bone1->bone->current_scale.x, 1);
  EXPECT_EQ(figure.skin->deformer->scale.y, 1);
}

TEST_F(ActorSkinTest, AFixedBoneKeepsItsWorldMatrixAndItsChildrenFollowIt) {
  TwoBoneActor figure;
  figure.bone0->bone->fixed = 1;
  // Set by hand, since a fixed bone's matrix is not rebuilt from its transform. Bone 1 adds its
  // own (0, 1, 0) to this and arrives at (5, 1, 0).
  figure.bone0->bone->world.m[3][0] = 5;
  ASSERT_TRUE(Kz3DActorUpdateWorld(figure.actor));
  EXPECT_EQ(figure.bone0->bone->world.m[3][0], 5);
  EXPECT_NE(figure.bone0->flags & kActorValuesStale, 0u);
  EXPECT_FLOAT_EQ(figure.bone1->bone->world.m[3][0], 5);
  EXPECT_FLOAT_EQ(figure.bone1->bone->world.m[3][1], 1);
}

TEST_F(ActorSkinTest, MissingDataIsReported) {
  EXPECT_FALSE(Kz3DActorSkin(nullptr));
  EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadArgument);
  Kz3DClearLastError();
  EXPECT_FALSE(Kz3DActorUpdateWorld(nullptr));
  Kz3DClearLastError();
  TwoBoneActor figure;
  // Remembered so that the table can be put back; the calls below and the actor's release need the
  // actor whole again.
  Kz3DWeightTable* weights = figure.actor->weights;
  figure.actor->weights = nullptr;
  EXPECT_FALSE(Kz3DActorSkin(figure.actor));
  EXPECT_EQ(Kz3DGetLastError(), kModelErrorMissingData);
  figure.actor->weights = weights;
  // Without this the recorded missing-data error alone would make the next call fail.
  Kz3DClearLastError();
  EXPECT_TRUE(Kz3DActorSkin(figure.actor));
  Kz3DSetLastError(kModelErrorBadArgument);
  EXPECT_FALSE(Kz3DActorSkin(figure.actor)) << "an earlier error is still recorded";
}

// The model tree the actor drives: "root" -> "bone1" and "skin", whose model
// "skin_mesh" has the envelope's four vertices (and one of its own).
Kz3DNode* ModelTree() {
  // Here bone1 hangs directly under the root, whereas the actor has it below bone0. The instance
  // pairs nodes by name, so the two hierarchies need not agree. The caller releases the tree.
  Kz3DNode* root = Kz3DNodeNew();
  root->name = KzModelCopyText("root");
  Kz3DNode* bone1 = Kz3DNodeNew();
  bone1->name = KzModelCopyText("bone1");
  Kz3DNode* skin = Kz3DNodeNew();
  skin->name = KzModelCopyText("skin");
  root->child = bone1;
  bone1->sibling = skin;
  bone1->parent = skin->parent = root;
  datagen::GroupSource group = ListGroup(5, 3);
  for (int i = 0; i < 4; ++i) {
    // Same positions and normals as the envelope's source vertices, so that each of those has a
    // counterpart in the model.
    group.vertices[i].position = {1, 1, static_cast<float>(i)};
    group.vertices[i].normal = {1, 0, 0};
  }
  group.vertices[4].position = {9, 9, 9};
  datagen::ModelSource source = OneMeshModel({group});
  source.name = "skin_mesh";
  skin->models[0] = ReadImage(ImageOf(source));
  skin->model_count = 1;
  return root;
}

// Reads the first group of the first mesh under a lock and returns decoded copies, which stay
// valid after the tree is changed or released.
std::vector<Vec3> ModelPositions(Kz3DNode* tree) {
  Kz3DGroup& group = Kz3DNodeFind(tree, "skin")->models[0]->meshes[0].groups[0];
  std::vector<Vec3> positions;
  LockGroupVertices(&group);
  for (int i = 0; i < group.vertex_count; ++i) {
    VertexFields fields;
    ReadGroupVertex(i, &group, &fields);
    positions.push_back(fields.position);
  }
  UnlockGroupVertices(&group);
  return positions;
}

// Applying comes last because it copies what the earlier passes computed. A failing ASSERT leaves
// only this helper, not the test that called it.
void Animate(Kz3DActor* actor, Kz3DInstance* instance) {
  ASSERT_TRUE(Kz3DActorUpdateWorld(actor));
  ASSERT_TRUE(Kz3DActorUpdateLocal(actor));
  ASSERT_TRUE(Kz3DActorSkin(actor));
  ASSERT_TRUE(Kz3DInstanceApply(instance));
}

TEST_F(ActorSkinTest, AnInstanceCarriesPoseAndSkinnedVerticesIntoTheTree) {
  TwoBoneActor figure;
  Kz3DNode* tree = ModelTree();
  Kz3DInstance* instance = BuildInstance(figure.actor, tree);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->element_count, 2) << "bone1 and skin; bone0 has no node in the tree";
  EXPECT_EQ(figure.envelope->vertices[2].match_count, 1);

  figure.TurnBone1();
  Animate(figure.actor, instance);
  const std::vector<Vec3> positions = ModelPositions(tree);
  ExpectNear(positions[0], {0, 2, 0}, "skinned vertex 0");
  ExpectNear(positions[1], {0.5f, 1.5f, 1}, "skinned vertex 1");
  ExpectNear(positions[4], {9, 9, 9}, "a vertex no envelope maps");
  Kz3DNode* bone1 = Kz3DNodeFind(tree, "bone1");
  // In this row layout a quarter turn about z sends the x axis to y, so the 1 moves from m[0][0]
  // to m[0][1].
  EXPECT_NEAR(bone1->local.m[0][1], 1, 1e-6f) << "the turned bone's matrix";
  EXPECT_NE(bone1->transform_flags & kNodeMatrixSet, 0u);

  // Unchanged counters leave the tree's node alone.
  bone1->local.m[3][2] = 42;
  // 42 serves as a mark: bone 1 has no z translation, so a fresh copy would overwrite it with 0.
  Animate(figure.actor, instance);
  EXPECT_EQ(bone1->local.m[3][2], 42);
  figure.bone1->rotation = {0, 0, 0};
  // The flags go up with the new rotation so that the matrix is rebuilt and copied; m[0][0] then
  // goes from 0 back to 1.
  figure.bone1->flags |= kActorMoved | kActorBuildMatrix;
  Animate(figure.actor, instance);
  EXPECT_NEAR(bone1->local.m[0][0], 1, 1e-6f) << "a moved bone is copied again";

  Kz3DInstanceDelete(instance);
  Kz3DNodeRelease(tree);
}

TEST_F(ActorSkinTest, EnvelopesWithoutAModelAreSkippedAndAnEmptyMapStopsTheCopy) {
  TwoBoneActor figure;
  // Becomes envelope 1 of the deformer, with a name that no model in the tree carries.
  AddActorEnvelope(figure.skin->deformer, "no_such_model", 1);
  Kz3DNode* tree = ModelTree();
  Kz3DInstance* instance = BuildInstance(figure.actor, tree);
  ASSERT_NE(instance, nullptr);
  Kz3DInstanceElement* skin = instance->first->next;
  ASSERT_EQ(skin->node, figure.skin);
  // Bit i stands for envelope i, so a value of 1 means envelope 0 alone.
  EXPECT_EQ(skin->mesh_map_mask, 1u) << "only the envelope with a model is mapped";
  ASSERT_TRUE(Kz3DInstanceApply(instance));
  // Claims a map for envelope 1 that was never built, which applying must report instead of
  // following.
  skin->mesh_map_mask |= 2;
  EXPECT_FALSE(Kz3DInstanceApply(instance));
  EXPECT_EQ(Kz3DGetLastError(), kModelErrorMissingData);
  Kz3DInstanceDelete(instance);
  Kz3DNodeRelease(tree);
}

Kz3DModel* SkinModel(Kz3DNode* tree) { return Kz3DNodeFind(tree, "skin")->models[0]; }

// Copies of a body's tree use the source's vertex and index blocks. A copy
// that writes its vertices, through its instance's skinning or through the
// mesh access for writers, first takes vertices of its own and leaves the
// others' alone; the indices stay shared and outlive the tree they came from.
TEST_F(ActorSkinTest, CopiesOfABodyShareItsBlocksUntilTheyWriteTheirVertices) {
  TwoBoneActor figure;
  Kz3DNode* tree = ModelTree();
  Kz3DInstance* instance = BuildInstance(figure.actor, tree);
  Kz3DNode* skinned = Kz3DNodeDuplicate(tree);
  Kz3DNode* refreshed = Kz3DNodeDuplicate(tree);
  ASSERT_NE(skinned, nullptr);
  ASSERT_NE(refreshed, nullptr);
  // Driven by the same actor as the first instance, but writing into the duplicated tree.
  Kz3DInstance* skinned_instance = Kz3DInstanceDuplicate(instance, figure.actor, skinned);
  const Kz3DModel* source = SkinModel(tree);
  for (Kz3DNode* copy : {skinned, refreshed}) {
    EXPECT_EQ(SkinModel(copy)->indices, source->indices);
    EXPECT_EQ(SkinModel(copy)->class_vertices[0], source->class_vertices[0]);
    // The group holds its own pointer to the vertex block, which has to agree with the model's
    // before and after a copy splits off.
    EXPECT_EQ(SkinModel(copy)->meshes[0].groups[0].class_vertices, source->class_vertices[0]);
  }

  figure.TurnBone1();
  Animate(figure.actor, skinned_instance);
  Kz3DModelRefreshBuffers(SkinModel(refreshed));
  ASSERT_NE(Kz3DMeshGetVertex(SkinModel(refreshed), 0, 0, 4), nullptr);
  // Clears the first three floats of vertex 4, its position, turning (9, 9, 9) into the origin.
  // The write sits between refresh and commit.
  std::memset(Kz3DMeshGetVertex(SkinModel(refreshed), 0, 0, 4), 0, sizeof(float) * 3);
  Kz3DModelCommitBuffers(SkinModel(refreshed));
  for (Kz3DNode* copy : {skinned, refreshed}) {
    EXPECT_NE(SkinModel(copy)->class_vertices[0], source->class_vertices[0]);
    // A group still pointing at the old block would read and write the source's vertices.
    EXPECT_EQ(SkinModel(copy)->meshes[0].groups[0].class_vertices, SkinModel(copy)->class_vertices[0]);
    EXPECT_EQ(SkinModel(copy)->indices, source->indices);
  }
  ExpectNear(ModelPositions(skinned)[0], {0, 2, 0}, "the skinned copy's vertex");
  ExpectNear(ModelPositions(refreshed)[4], {0, 0, 0}, "the written copy's vertex");
  ExpectNear(ModelPositions(tree)[0], {1, 1, 0}, "the source's vertex");
  ExpectNear(ModelPositions(tree)[4], {9, 9, 9}, "the source's other vertex");

  // The source goes first on purpose: reading the copy's indices afterwards shows that the shared
  // block lives as long as a copy uses it.
  Kz3DInstanceDelete(instance);
  Kz3DNodeRelease(tree);
  const Kz3DGroup& group = SkinModel(skinned)->meshes[0].groups[0];
  std::vector<uint16_t> indices(group.indices + group.start_index, group.indices + group.start_index + 3);
  EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2})) << "the indices outlive the source";
  Kz3DInstanceDelete(skinned_instance);
  Kz3DNodeRelease(skinned);
  Kz3DNodeRelease(refreshed);
}

TEST_F(ActorSkinTest, ActorsAndInstancesGiveBackEveryBlock) {
  // Declared outside the inner scope, so the figure's destructor has run by the time the count is
  // read.
  ModelBlockCount blocks;
  {
    TwoBoneActor figure;
    Kz3DNode* tree = ModelTree();
    Kz3DInstance* instance = BuildInstance(figure.actor, tree);
    Kz3DInstanceDelete(instance);
    Kz3DNodeRelease(tree);
  }
  EXPECT_EQ(blocks.live(), 0);
}

}  // namespace
}  // namespace kwal::testing
