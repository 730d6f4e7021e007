/*
 * Checks what is done with a model once it is loaded: shared references, written vertices, bounds,
 * counts, duplicates and stage textures. Models are described in source form, turned into an image
 * and read back, then measured, copied and released. Vertices and Indices read a group through its
 * lock functions, so groups that keep their data in different places can be compared. Counts of
 * live blocks and device resources show whether a release gives back what was taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render3d/group_vertices.h"
#include "render3d/model_bounds.h"
#include "render3d/model_duplicate.h"
#include "render3d/model_error.h"
#include "render3d/model_image_fixture.h"
#include "render3d/model_lifetime.h"
#include "render3d/model_textures.h"
#include "render3d/render_core_fixture.h"
#include "render3d/texture_fixture.h"
#include "render3d/texture_loaders.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

// The last error and the rolling vertex colours are kept outside the models, so both are reset
// here; otherwise the results would depend on which tests ran before.
class ModelCopiesTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    Kz3DClearLastError();
    ResetVertexColourPatterns();
  }
};

// Reads the group through a lock, which is undone before returning so that the model can be
// released or locked again. A refused lock gives an empty list.
std::vector<VertexFields> Vertices(Kz3DGroup& group) {
  std::vector<VertexFields> vertices;
  if (!LockGroupVertices(&group)) return vertices;
  for (int32_t i = 0; i < group.vertex_count; ++i) {
    VertexFields fields;
    ReadGroupVertex(i, &group, &fields);
    vertices.push_back(fields);
  }
  UnlockGroupVertices(&group);
  return vertices;
}

// The group's indices counted from its own first vertex.
std::vector<int> Indices(Kz3DGroup& group) {
  std::vector<int> indices;
  if (!LockGroupIndices(&group)) return indices;
  // Indices of a group in a class count from the start of the class buffer, so the group's first
  // vertex is taken off: after a group of 2 vertices, a stored 2 is the group's own 0. A class of
  // -1 means the group has its own buffers, and nothing is taken off.
  const int base = group.vertex_class >= 0 ? group.first_vertex : 0;
  for (int32_t i = 0; i < group.index_count; ++i) {
    uint16_t index = 0;
    GetGroupIndex(&index, i, &group);
    indices.push_back(index - base);
  }
  UnlockGroupIndices(&group);
  return indices;
}

// Compares exactly, since a copy should hold the same bits. Only x and y are looked at; ListGroup
// sets z to 0 throughout.
bool SamePositions(const std::vector<VertexFields>& a, const std::vector<VertexFields>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y) return false;
  }
  return true;
}

TEST_F(ModelCopiesTest, ReleasingASharedModelDropsOnlyOneReference) {
  // Made before the model, so that the blocks of the model are counted.
  ModelBlockCount blocks;
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({ListGroup(3, 3)})));
  ASSERT_NE(model, nullptr);
  model->name_cache_mode = 2;
  // Stands for two holders. The first release only lowers the count from 2 to 1, and the second
  // frees the blocks.
  model->reference_count = 2;
  EXPECT_TRUE(Kz3DModelRelease(model));
  EXPECT_EQ(model->reference_count, 1);
  EXPECT_GT(blocks.live(), 0) << "the model is still there";
  EXPECT_TRUE(Kz3DModelRelease(model));
  EXPECT_EQ(blocks.live(), 0);
  EXPECT_FALSE(Kz3DModelRelease(nullptr));
}

TEST_F(ModelCopiesTest, RollingColoursOfTheLayoutsWithADiffuseColour) {
  Kz3DGroup group;
  // A triangle list with vertex code 1, one of the layouts that hold a diffuse colour.
  group.flags = 2 | (1u << kGroupVertexCodeShift);
  ASSERT_TRUE(CreateGroupVertexBuffer(3, &group));
  ASSERT_TRUE(LockGroupVertices(&group));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SetGroupVertex(i, &group, {1, 2, 3}, {0, 1, 0}, 0, 0));
  // SetGroupVertex is given no colour and writes the next of a pattern: blue, green, red for
  // vertices 0, 1, 2. It starts at blue because SetUp reset the pattern.
  const uint32_t expected[3] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
  for (int i = 0; i < 3; ++i) {
    VertexFields fields;
    ASSERT_TRUE(ReadGroupVertex(i, &group, &fields));
    EXPECT_EQ(fields.diffuse, expected[i]) << i;
  }
  EXPECT_FALSE(SetGroupVertex(3, &group, {0, 0, 0}, {0, 1, 0}, 0, 0)) << "past the group";
  UnlockGroupVertices(&group);
  // The group belongs to no model, so no model release would free its buffer. It is unlocked
  // first.
  ReleaseGroupOwnBuffers(&group);
}

TEST_F(ModelCopiesTest, BoundsTakeTheHalfDiagonalOrTheFarthestVertex) {
  datagen::GroupSource group = ListGroup(3, 3);
  // The box runs from (-1, -1, -1) to (3, 1, 1): centre (1, 0, 0), sides 4, 2 and 2. Half its
  // diagonal is sqrt(24) / 2, and vertex 1 lies (2, 1, 1) from the centre, so both radii come to
  // sqrt(6), about 2.449.
  group.vertices[0].position = {-1, -1, -1};
  group.vertices[1].position = {3, 1, 1};
  group.vertices[2].position = {3, 1, -1};
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({group})));
  ASSERT_NE(model, nullptr);
  // The radius held on entry picks the method: -1 asks for half the diagonal, 0 for the farthest
  // vertex. It is overwritten by the result, so it is set again before the second call.
  model->radius = -1;
  ASSERT_TRUE(ComputeModelBounds(model));
  EXPECT_FLOAT_EQ(model->centre.x, 1);
  EXPECT_FLOAT_EQ(model->radius, std::sqrt(16.0f + 4 + 4) / 2) << "half the box diagonal";
  model->radius = 0;
  ASSERT_TRUE(ComputeModelBounds(model));
  EXPECT_FLOAT_EQ(model->radius, std::sqrt(4.0f + 1 + 1)) << "the farthest vertex";
  Kz3DModelRelease(model);
}

TEST_F(ModelCopiesTest, TriangleAndVertexCountsOfAModel) {
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({StripGroup(12), ListGroup(5, 9)})));
  ASSERT_NE(model, nullptr);
  // The strip has 12 - 2 = 10 triangles, less the 2 joins; the list has 9 / 3 = 3. The vertices
  // are the strip's 4 and the list's 5.
  model->meshes[0].groups[0].strip_joins = 2;
  EXPECT_EQ(GetModelTriangleCount(model), 8 + 3) << "a strip of 12 indices with 2 joins gives 8";
  EXPECT_EQ(GetModelVertexCount(model), 9);
  Kz3DModelRelease(model);
}

TEST_F(ModelCopiesTest, CopiesInEachModeHoldTheSourcesGeometry) {
  Kz3DModel* source = ReadImage(ImageOf(OneMeshModel({ListGroup(2, 3), ListGroup(5, 6)})));
  ASSERT_NE(source, nullptr);
  // The second group is compared because it starts at vertex 2 of the class, where a copy that
  // mistook the base would give other indices.
  Kz3DGroup& source_group = source->meshes[0].groups[1];
  const std::vector<VertexFields> vertices = Vertices(source_group);
  const std::vector<int> indices = Indices(source_group);
  struct Case {
    const char* what;
    uint32_t flags;
  };
  for (const Case& c :
       {Case{"borrowing", kDuplicateBorrowData}, Case{"own buffers", 0}, Case{"packed", kDuplicatePacked}}) {
    // Taken before each copy, so that releasing the copy must bring the count back to it.
    const size_t before = device()->live_resources();
    Kz3DModel* copy = Kz3DModelDuplicate(source, c.flags);
    ASSERT_NE(copy, nullptr) << c.what;
    // In every mode the copy has its own mesh array and its own name string, so it does not depend
    // on the source for them.
    EXPECT_NE(copy->meshes, source->meshes) << c.what;
    EXPECT_STREQ(copy->meshes[0].name, "mesh") << c.what;
    EXPECT_NE(copy->meshes[0].name, source->meshes[0].name) << c.what;
    Kz3DGroup& group = copy->meshes[0].groups[1];
    EXPECT_TRUE(SamePositions(Vertices(group), vertices)) << c.what;
    EXPECT_EQ(Indices(group), indices) << c.what;
    if (c.flags == kDuplicateBorrowData) {
      // The borrowing copy points at the source's own memory and is marked so. The source
      // therefore has to outlive it, and releasing the copy must leave that memory alone.
      EXPECT_EQ(group.class_vertices, source_group.class_vertices) << c.what;
      EXPECT_EQ(group.flags & (kGroupVerticesBorrowed | kGroupIndicesBorrowed),
                kGroupVerticesBorrowed | kGroupIndicesBorrowed);
    } else if (c.flags == 0) {
      EXPECT_EQ(group.vertex_class, -1) << c.what;
      // Each group gets a vertex buffer and an index buffer of its own, 2 * 2 = 4.
      EXPECT_EQ(device()->live_resources(), before + 4) << "two buffers for each of the two groups";
    } else {
      // A packed copy keeps groups in classes but over memory of its own.
      EXPECT_EQ(copy->flags & kModelPacked, kModelPacked);
      EXPECT_NE(group.class_vertices, source_group.class_vertices) << c.what;
    }
    EXPECT_EQ(copy->meshes[0].flags & kMeshCopied, c.flags == kDuplicatePacked ? 0u : kMeshCopied) << c.what;
    Kz3DModelRelease(copy);
    EXPECT_EQ(device()->live_resources(), before) << c.what;
    // Read after the copy is gone, which would fail if the copy had freed or changed borrowed
    // data.
    EXPECT_TRUE(SamePositions(Vertices(source_group), vertices)) << c.what << ": the source is untouched";
  }
  Kz3DModelRelease(source);
  EXPECT_EQ(Kz3DModelDuplicate(nullptr, 0), nullptr);
  EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadArgument);
}

class ModelTexturesTest : public TextureTest {};

TEST_F(ModelTexturesTest, StagesLoadTheirEntriesAndCopiesShareTheirReferences) {
  // The archive has to exist before the textures are loaded, because the stage names an entry in
  // it.
  WriteDataFile("fs2/tex_test.zip", MakeArchive({{"a.dds", MakeDds(16, 16, platform::D3DFMT_DXT1)}}));
  const char* entry = ".\\fs2\\tex_test.zip/:0,80.dds";
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({ListGroup(3, 3)}, entry)));
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(KzModelLoadTextures(model));
  // Reading the image left the layer count at 0; loading the texture raises it and takes one
  // reference.
  ASSERT_EQ(model->meshes[0].layer_count, 1);
  KzTexture* texture = model->meshes[0].layers[0].texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->reference_count, 1);
  EXPECT_TRUE(KzModelCreateTextures(model));
  EXPECT_TRUE(KzModelLoadTextures(model));
  // A repeated load that took another reference would leave one that nothing gives back.
  EXPECT_EQ(texture->reference_count, 1) << "a counted stage is not loaded again";

  Kz3DModel* copy = Kz3DModelDuplicate(model, kDuplicatePacked);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->meshes[0].layers[0].texture, texture);
  // The copy shares the texture and holds a reference of its own, which its release returns: 1, 2,
  // then 1 again.
  EXPECT_EQ(texture->reference_count, 2);
  Kz3DModelRelease(copy);
  EXPECT_EQ(texture->reference_count, 1);
  EXPECT_TRUE(KzModelReleaseTextures(model));
  // The texture pointer is not read from here on, since the model has given up the last reference
  // counted above.
  EXPECT_EQ(model->meshes[0].layer_count, 0);
  Kz3DModelRelease(model);
}

}  // namespace
}  // namespace kwal::testing
