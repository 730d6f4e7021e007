/*
 * Checks what a motion object gives back when it is destroyed, which depends on who owns its
 * models. The tests build trees, actors and part handles by hand, hang them on the object and then
 * destroy it. With kMotOwnsModels set, all of these are freed; without it, the models belong to a
 * body's pool and only the pool entry is released. Part handles are the object's own in both
 * cases. ModelBlockCount shows which model blocks are still live.
 */
#include "app/objects/mot_obj_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/models/body_loader.h"
#include "app/objects/object_task_fixture.h"
#include "support/model_blocks.h"
#include "render3d/actor_build.h"
#include "render3d/actor_instance.h"
#include "render3d/model_alloc.h"
#include "render3d/model_lifetime.h"
#include "render3d/texture.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;

class MotObjTaskTest : public ObjectTaskTest {};

// A tree of two nodes whose root carries a model textured with `texture`.
Kz3DNode* TexturedTree(KzTexture* texture) {
  Kz3DNode* root = Kz3DNodeNew();
  root->child = Kz3DNodeNew();
  Kz3DModel* model = NewModelRecord();
  // The mesh array has to exist before the layer below can be filled in.
  EXPECT_TRUE(AllocMeshArray(1, model));
  model->meshes[0].layers[0].texture = texture;
  model->meshes[0].layer_count = 1;
  // The layer's pointer counts as a reference, and releasing the tree takes it away again. Setting
  // the pointer alone would make that release drop a reference nobody added.
  ++texture->reference_count;
  root->models[0] = model;
  root->model_count = 1;
  return root;
}

Kz3DEnvelopeHandle* PartHandle(const char* name) {
  Kz3DEnvelopeHandle* handle = KzModelNew<Kz3DEnvelopeHandle>();
  // The name is copied into model memory so that it can be freed with the handle, which a string
  // literal could not be.
  handle->name = KzModelCopyText(name);
  return handle;
}

TEST_F(MotObjTaskTest, ANewObjectHas35EmptyBoneSlotsAndNoModels) {
  MotObjTask object;
  ASSERT_NE(object.bone_slots, nullptr);
  for (int i = 0; i < kMotBoneSlotCount; ++i) EXPECT_EQ(object.bone_slots[i].part_handle, nullptr) << i;
  EXPECT_EQ(object.flags, 0u);
  EXPECT_EQ(object.model_trees[0], nullptr);
  EXPECT_EQ(object.model_trees[1], nullptr);
  EXPECT_EQ(object.actor, nullptr);
  EXPECT_EQ(object.instances[0], nullptr);
  EXPECT_EQ(object.instances[1], nullptr);
}

TEST_F(MotObjTaskTest, DestructionReleasesOwnModelsTheirTexturesAndThePartHandles) {
  KzTexture texture;
  texture.state_flags = kTextureStatic;  // never freed by a release
  // The 1 is the test's own reference. Two trees raise it to 3, and it must be back at 1 once the
  // object is gone.
  texture.reference_count = 1;
  ModelBlockCount blocks;
  auto object = std::make_unique<MotObjTask>();
  object->model_set_index = 12;
  object->flags = kMotOwnsModels;
  object->model_trees[0] = TexturedTree(&texture);
  object->model_trees[1] = TexturedTree(&texture);
  object->actor = NewHeapActor(2, 1, 1);
  AddActorNode(object->actor, nullptr, "hips");
  object->instances[0] = KzModelNew<Kz3DInstance>();
  object->instances[1] = KzModelNew<Kz3DInstance>();
  object->bone_slots[1].part_handle = PartHandle("arm");
  // Slot 34 is the last of the 35, so the release has to walk the whole array and pass over the
  // empty slots on its way.
  object->bone_slots[34].part_handle = PartHandle("hat");
  ASSERT_EQ(texture.reference_count, 3);
  ASSERT_GT(blocks.live(), 0);

  object.reset();
  EXPECT_EQ(blocks.live(), 0) << "every model block is given back";
  EXPECT_EQ(texture.reference_count, 1) << "each tree's texture reference is released";
}

TEST_F(MotObjTaskTest, APooledObjectHandsItsEntryBackAndReleasesOnlyThePartHandles) {
  constexpr int kBody = 12;
  ModelBlockCount blocks;
  auto object = std::make_unique<MotObjTask>();
  object->model_set_index = kBody;
  Kz3DNode* pooled_tree = Kz3DNodeNew();
  BodyRecord& record = *GetBodyRecord(kBody);
  record.entries.resize(2);
  // The object is entered as owner in the second of two entries, so destruction has to find the
  // entry by its owner and cannot just clear the first.
  record.entries[1].owner = object.get();
  record.entries[1].trees[0] = pooled_tree;
  object->model_trees[0] = pooled_tree;
  // Counted after the pooled tree is built and before the part handle is, so the same number
  // afterwards means that the tree stayed and the handle went.
  const long pool_blocks = blocks.live();
  object->bone_slots[1].part_handle = PartHandle("arm");

  object.reset();
  EXPECT_EQ(record.entries[1].owner, nullptr) << "the entry is free for the next object";
  EXPECT_EQ(blocks.live(), pool_blocks) << "the pooled tree stays, the part handle is gone";
  // The object did not own the tree, so the test frees it, and it empties the body record, which
  // outlives the test.
  Kz3DNodeRelease(pooled_tree);
  record.entries.clear();
}

// The inner braces destroy the object before the count is read. Its trees, actor, instances and
// part handles are all null, and the destructor has to cope with that.
TEST_F(MotObjTaskTest, AnObjectNeverSetUpReleasesNothing) {
  ModelBlockCount blocks;
  { MotObjTask object; }
  EXPECT_EQ(blocks.live(), 0);
}

}  // namespace
}  // namespace kwal::testing
