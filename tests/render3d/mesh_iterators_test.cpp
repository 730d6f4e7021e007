// Walking meshes, stages and groups; colour and stage setters; vertex access.
#include "render3d/mesh_iterators.h"

#include <gtest/gtest.h>

#include <cstring>

#include "render3d/model_fixture.h"

namespace kwal::testing {
namespace {

// Two meshes with two stages each. The first stage has a name and flags, the second only a
// texture; textures_[2] is in no stage, so a test can set it and recognise it afterwards.
class MeshIteratorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int tag = 1; tag <= 2; ++tag) {
      Kz3DMesh& mesh = test_model_.AddMesh(0, tag);
      mesh.layer_count = 2;
      mesh.layers[0].source = "a.dds";
      mesh.layers[0].texture = &textures_[0];
      mesh.layers[0].flags = 0x20;
      mesh.layers[1].texture = &textures_[1];
    }
    // The model is taken after the last AddMesh, since adding a mesh can move the mesh array and
    // the count is filled in by this call.
    model_ = test_model_.mutable_model();
    Kz3DMeshIterInit(&iter_, model_);
  }

  TestModel test_model_;
  Kz3DModel* model_ = nullptr;
  KzTexture textures_[3]{};
  Kz3DMeshIter iter_;
};

TEST_F(MeshIteratorsTest, TheIteratorWalksMeshesStagesAndGroups) {
  // A fresh iterator stands before the first mesh. Material calls then answer null, -1 or 0 and
  // touch no mesh.
  EXPECT_EQ(Kz3DMaterialIterNext(&iter_), nullptr) << "no current mesh yet";
  EXPECT_EQ(Kz3DMaterialGetFlags(&iter_), -1);
  EXPECT_EQ(Kz3DMaterialSetDiffuse(&iter_, 1, 2, 3), 0);
  int meshes = 0;
  // Each step to a mesh has to restart the stage and group walks; otherwise the second mesh would
  // not begin at textures_[0] and groups[0] again.
  while (Kz3DMesh* mesh = Kz3DMeshIterNext(&iter_)) {
    EXPECT_EQ(mesh, &model_->meshes[meshes]);
    EXPECT_EQ(Kz3DMeshIterIndex(&iter_), meshes);
    EXPECT_EQ(Kz3DMaterialIterNext(&iter_), &textures_[0]);
    EXPECT_STREQ(Kz3DMaterialGetName(&iter_), "a.dds");
    EXPECT_EQ(Kz3DMaterialGetFlags(&iter_), 0x20);
    EXPECT_EQ(Kz3DMaterialIterNext(&iter_), &textures_[1]);
    EXPECT_EQ(Kz3DMaterialIterNext(&iter_), nullptr);
    EXPECT_EQ(Kz3DGroupIterNext(&iter_), &mesh->groups[0]);
    EXPECT_EQ(Kz3DGroupIterVertexCount(&iter_), 3);
    EXPECT_EQ(Kz3DGroupIterNext(&iter_), nullptr);
    ++meshes;
  }
  EXPECT_EQ(meshes, 2);
  EXPECT_EQ(Kz3DMeshIterNext(&iter_), nullptr);
  // Seeking works after the walk has run out, and it sets the current mesh that the stage seek on
  // the next line relies on.
  EXPECT_EQ(Kz3DMeshIterSeek(1, &iter_), &model_->meshes[1]);
  EXPECT_EQ(Kz3DMaterialIterSeek(1, &iter_), &textures_[1]);
  EXPECT_EQ(Kz3DMaterialIterIndex(&iter_), 1);

  // An iterator over no model is still allocated, so it has to be freed, but its walk ends at
  // once.
  Kz3DMeshIter* empty = Kz3DMeshIterCreate(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(Kz3DMeshIterNext(empty), nullptr);
  EXPECT_EQ(Kz3DMeshIterFree(empty), 0);
}

TEST_F(MeshIteratorsTest, ColourSettersPackTheColourAndSetTheMaterial) {
  Kz3DMesh* mesh = Kz3DMeshIterNext(&iter_);
  // Channels are packed as alpha, red, green, blue with alpha 255, and stored as floats divided by
  // 255. This setter writes the emissive colour and key 3; keys 0 and 1 belong to ambient and
  // diffuse.
  EXPECT_EQ(Kz3DMaterialSetColor(&iter_, 255, 0, 0), 1);
  EXPECT_EQ(mesh->material_keys[3], 0xFFFF0000u);
  EXPECT_EQ(mesh->material.Emissive.r, 1.0f);
  EXPECT_EQ(mesh->material.Emissive.g, 0.0f);
  EXPECT_EQ(mesh->material.Emissive.a, 1.0f);
  Kz3DMaterialSetDiffuse(&iter_, 0, 255, 51);
  EXPECT_EQ(mesh->material_keys[1], 0xFF00FF33u);
  // 51 / 255 = 0.2, and 51 is the 0x33 at the end of the key.
  EXPECT_FLOAT_EQ(mesh->material.Diffuse.b, 0.2f);
  Kz3DMaterialSetAmbient(&iter_, 1, 2, 3);
  EXPECT_EQ(mesh->material_keys[0], 0xFF010203u);
  Kz3DMaterialSetSpecular(&iter_, 255, 255, 255);
  EXPECT_EQ(mesh->material.Specular.g, 1.0f);
}

TEST_F(MeshIteratorsTest, SettingATextureAnswersThePreviousOneAndNullOnlyAsks) {
  Kz3DMeshIterNext(&iter_);
  Kz3DMaterialIterNext(&iter_);
  EXPECT_EQ(Kz3DMaterialSetTexture(&iter_, nullptr), &textures_[0]);
  EXPECT_EQ(model_->meshes[0].layers[0].texture, &textures_[0]);
  // The answer is the texture from before the change. Both the mesh's stage and the iterator's own
  // texture pointer must follow, or the two would disagree.
  EXPECT_EQ(Kz3DMaterialSetTexture(&iter_, &textures_[2]), &textures_[0]);
  EXPECT_EQ(model_->meshes[0].layers[0].texture, &textures_[2]);
  EXPECT_EQ(iter_.texture, &textures_[2]);
  EXPECT_EQ(Kz3DMaterialSetFlags(&iter_, 7), 7);
  EXPECT_EQ(model_->meshes[0].layers[0].flags, 7u);
}

TEST_F(MeshIteratorsTest, VertexAccessNeedsARefreshAndStaysInsideTheGroups) {
  EXPECT_EQ(Kz3DMeshGetVertex(model_, 0, 0, 0), nullptr) << "not refreshed";
  Kz3DModelRefreshBuffers(model_);
  // Vertex 2 lies 2 * 32 = 64 bytes into the group, the stride being 32.
  uint8_t* vertex = Kz3DMeshGetVertex(model_, 1, 0, 2);
  ASSERT_NE(vertex, nullptr);
  const float x = 5.5f;
  std::memcpy(vertex, &x, 4);
  EXPECT_EQ(vertex, model_->meshes[1].groups[0].class_vertices + 2 * 32);
  // Each call breaks one limit: group 1 of one, mesh 2 of two, vertex 3 of three, a negative
  // group, and no model.
  EXPECT_EQ(Kz3DMeshGetVertex(model_, 0, 1, 0), nullptr) << "group index equal to the group count";
  EXPECT_EQ(Kz3DMeshGetVertex(model_, 2, 0, 0), nullptr);
  EXPECT_EQ(Kz3DMeshGetBlendVertex(model_, 0, 0, 3), nullptr);
  EXPECT_EQ(Kz3DMeshGetVertex28(model_, 0, -1, 0), nullptr);
  EXPECT_EQ(Kz3DMeshGetVertex(nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(Kz3DMeshGetGroupFormat(model_, 0, 0), 2u);
  EXPECT_EQ(Kz3DMeshGetGroupFormat(model_, 0, 1), 0u);
  // Committing ends the access that the refresh opened, so a vertex pointer has to be fetched
  // again after another refresh.
  Kz3DModelCommitBuffers(model_);
  EXPECT_EQ(Kz3DMeshGetVertex(model_, 1, 0, 2), nullptr);
}

}  // namespace
}  // namespace kwal::testing
