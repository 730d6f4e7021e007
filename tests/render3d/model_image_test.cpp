/*
 * Checks how a model image is accepted, turned into a loaded model, or refused. Tests build good
 * images with the fixture helpers, patch single fields by offset where needed, and read the
 * result. The header check runs first and yields the chunk length; the chunk reader then has to
 * place names, meshes, vertices and indices, or give no model at all. Offsets stored in an image
 * count from the chunk, which begins after the 16 header bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "render3d/group_vertices.h"
#include "render3d/model_bounds.h"
#include "render3d/model_error.h"
#include "render3d/model_image_fixture.h"
#include "render3d/model_image_header.h"
#include "render3d/model_image_layout.h"
#include "render3d/model_image_reader.h"
#include "render3d/model_lifetime.h"
#include "render3d/render_core_fixture.h"
#include "render3d/render_core_switches.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

using namespace model_image;

class ModelImageTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    // The last error outlives a test, so an old one could be taken for this test's.
    Kz3DClearLastError();
  }
};

// Lays out magic, platform, version and length at bytes 0, 4, 8 and 12, followed by a zeroed
// chunk. The length field is given apart from the real chunk size so that the two can disagree.
std::vector<uint8_t> Header(const char* magic, const char* platform, uint32_t version, uint32_t length,
                            size_t chunk_bytes) {
  std::vector<uint8_t> image(16 + chunk_bytes, 0);
  std::memcpy(image.data(), magic, 4);
  std::memcpy(image.data() + 4, platform, 4);
  Put32(image, 8, version);
  Put32(image, 12, length);
  return image;
}

TEST_F(ModelImageTest, HeaderResultsAndTheErrorsTheyRecord) {
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    int32_t result;
    int32_t error;
  };
  // The version has its major part in the upper 16 bits and its minor part in the lower, so
  // 0x60001 is 6.1. The chunk past the end claims 9 bytes where 8 follow, one too many.
  const Case kCases[] = {
      {"version 6.0", Header("LDMK", "XOBX", 0x60000, 8, 8), 0, 0},
      {"version 6.1", Header("LDMK", "XOBX", 0x60001, 8, 8), 5, 8},
      {"version 5.0", Header("LDMK", "XOBX", 0x50000, 8, 8), 5, 8},
      {"an object image", Header("OD3K", "XOBX", 0x60000, 8, 8), 6, 7},
      {"another platform", Header("LDMK", "XOBY", 0x60000, 8, 8), 7, 8},
      {"a chunk past the end", Header("LDMK", "XOBX", 0x60000, 9, 8), 3, 6},
      {"shorter than a header", std::vector<uint8_t>(12, 0), 3, 6},
  };
  for (const Case& c : kCases) {
    // Cleared for each case; otherwise the accepted header's 0 could not be told from an error
    // left over by the case before.
    Kz3DClearLastError();
    uint32_t length = 0;
    EXPECT_EQ(CheckModelImageHeader(c.image, &length), c.result) << c.what;
    EXPECT_EQ(Kz3DGetLastError(), c.error) << c.what;
    if (c.result == 0) EXPECT_EQ(length, 8u) << c.what;
  }
  // Both header checks take a null length pointer, and a length of 0 with no chunk bytes is not an
  // error here.
  EXPECT_EQ(CheckObjectImageHeader(Header("OD3K", "XOBX", 0x60000, 0, 0), nullptr), 0);
  CheckModelImageHeader(Header("LDMK", "XOBX", 0x60001, 0, 0), nullptr);
  // The version is recorded even when the header is refused for it: 6.1 is reported although only
  // 6.0 is accepted.
  EXPECT_EQ(LastImageVersion().major, 6);
  EXPECT_EQ(LastImageVersion().minor, 1);
}

TEST_F(ModelImageTest, TriangleCountsFollowThePrimitive) {
  // A strip gives a triangle for each index after the second, 10 - 2 = 8; a list gives one for
  // every three indices, 9 / 3 = 3.
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({StripGroup(10), ListGroup(3, 9)})));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->meshes[0].groups[0].triangle_count, 8) << "a strip of 10 indices";
  EXPECT_EQ(model->meshes[0].groups[1].triangle_count, 3) << "a list of 9 indices";
  Kz3DModelRelease(model);
}

TEST_F(ModelImageTest, AStripMayJoinAsManyRunsAsItHasTriangles) {
  // The first strip has 36 - 2 = 34 triangles, so 34 joins are the most it may have and leave 0.
  // The second strip adds 3 - 2 = 1.
  std::vector<uint8_t> image = ImageOf(OneMeshModel({StripGroup(36), StripGroup(3)}));
  // Follows two offsets: the inner Get32 finds the mesh array from the model record at 20, the
  // outer one the group array from the first mesh. Each is relative to the chunk, hence the 16
  // added every time.
  const size_t group = 16 + Get32(image, 16 + Get32(image, 20 + kModelMeshArray) + kMeshGroupArray);
  Put32(image, group + kGroupStripJoins, 34);
  Kz3DModel* model = ReadImage(image);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(GetModelTriangleCount(model), 0 + 1);
  Kz3DModelRelease(model);
}

TEST_F(ModelImageTest, GroupsOfAClassShareItsBufferWithIndicesFromTheClassStart) {
  // Both groups have the same vertex code and so land in one class: vertices 0 to 3 are the first
  // group's and 4 to 9 the second's, 10 in all. Their indices follow each other too, 3 and then 6.
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({ListGroup(4, 3), ListGroup(6, 6)})));
  ASSERT_NE(model, nullptr);
  const Kz3DGroup& first = model->meshes[0].groups[0];
  const Kz3DGroup& second = model->meshes[0].groups[1];
  EXPECT_EQ(first.first_vertex, 0);
  EXPECT_EQ(second.first_vertex, 4);
  EXPECT_EQ(second.start_index, 3);
  EXPECT_EQ(StoredIndex(*model, second.start_index), 4) << "the second group's index 0";
  EXPECT_EQ(model->class_vertex_count[0], 10);
  EXPECT_EQ(first.class_vertices, second.class_vertices);
  EXPECT_EQ(second.class_vertex_count, 10);
  float x = 0;
  // Class vertex 5 is 5 - 4 = 1 in the second group, and ListGroup puts vertex 1 at x = 1. The
  // position opens the 32-byte vertex.
  std::memcpy(&x, model->class_vertices[0] + 5 * 32, 4);
  EXPECT_EQ(x, 1.0f) << "vertex 1 of the second group follows the first group's four";
  Kz3DModelRelease(model);
}

TEST_F(ModelImageTest, CompactVerticesUseTheCompactClassSizes) {
  // Codes 3 and 2 have strides of 24 and 28 bytes, against 32 for code 0, so the groups cannot
  // share a class buffer.
  datagen::GroupSource compact = ListGroup(3, 3, 3);
  // The normal has length 1 (0.36 + 0.64), and its negative y shows that the sign survives.
  // Compact storage loses precision, which is why the checks below allow 0.002.
  compact.vertices[1].normal = {0.6f, -0.8f, 0};
  datagen::GroupSource coloured = ListGroup(3, 3, 2);
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({compact, coloured})));
  ASSERT_NE(model, nullptr);
  Kz3DGroup& group = model->meshes[0].groups[0];
  EXPECT_EQ(group.stride, 24u);
  EXPECT_EQ(model->meshes[0].groups[1].stride, 28u);
  ASSERT_TRUE(LockGroupVertices(&group));
  VertexFields fields;
  ASSERT_TRUE(ReadGroupVertex(1, &group, &fields));
  EXPECT_NEAR(fields.normal.x, 0.6f, 0.002f);
  EXPECT_NEAR(fields.normal.y, -0.8f, 0.002f);
  UnlockGroupVertices(&group);
  Kz3DModelRelease(model);
}

TEST_F(ModelImageTest, EightBitIndicesBecomeSixteenBitIndicesOfTheClassBuffer) {
  datagen::GroupSource first = ListGroup(2, 3);
  // This group follows one of 2 vertices, so each of its indices has to be raised by 2: the stored
  // 4 becomes 6. The 8-bit flag must go as well, or the widened indices would be read as bytes.
  datagen::GroupSource small = ListGroup(5, 6);
  small.eight_bit_indices = true;
  small.indices = {4, 3, 2, 1, 0, 4};
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({first, small})));
  ASSERT_NE(model, nullptr);
  const Kz3DGroup& group = model->meshes[0].groups[1];
  EXPECT_EQ(group.flags2 & kGroupIndices8Bit, 0u) << "the buffer holds 16-bit indices";
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(StoredIndex(*model, group.start_index + i), small.indices[i] + 2) << i;
  Kz3DModelRelease(model);
}

TEST_F(ModelImageTest, ReadsNamesMaterialsAndStageSourcesAsWritten) {
  datagen::ModelSource source = OneMeshModel({ListGroup(3, 3)}, ".\\FS\\ktk_zm00.zip/:4,80.dds");
  // These fractions are exact in binary, so the loaded value can be compared without a tolerance.
  source.meshes[0].material.Diffuse = {0.25f, 0.5f, 0.75f, 1};
  source.meshes[0].texture_factor = 0x80FF4020;
  source.meshes[0].stage_flags = 2u << kLayerColourModeShift;
  std::vector<uint8_t> image = ImageOf(source);
  // A copied-mesh bit in the image is not the loaded model's.
  const uint32_t mesh = 16 + Get32(image, 16 + 4 + kModelMeshArray);
  Put32(image, mesh + kMeshFlags, Get32(image, mesh + kMeshFlags) | kMeshCopied);
  Kz3DModel* model = ReadImage(image);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->flags & kModelPacked, kModelPacked);
  EXPECT_STREQ(model->name, "model");
  const Kz3DMesh& loaded = model->meshes[0];
  EXPECT_STREQ(loaded.name, "mesh");
  EXPECT_EQ(loaded.flags & kMeshCopied, 0u);
  EXPECT_EQ(loaded.material.Diffuse.g, 0.5f);
  EXPECT_EQ(loaded.texture_factor, 0x80FF4020u);
  EXPECT_STREQ(loaded.layers[0].source, ".\\FS\\ktk_zm00.zip/:4,80.dds");
  // The colour mode comes through as written, and the two source bits stand beside it.
  EXPECT_EQ(loaded.layers[0].flags,
            (2u << kLayerColourModeShift) | kLayerSourceIsEntry | kLayerSourceRelocated);
  EXPECT_EQ(loaded.layer_count, 0) << "no texture is resolved yet";
  EXPECT_EQ(loaded.layers[1].source, nullptr);
  Kz3DModelRelease(model);
}

TEST_F(ModelImageTest, WithDeviceBuffersTheClassesLiveInManagedDeviceBuffers) {
  // The switch is global and has to be on before the image is read, as it decides where the reader
  // puts the buffers. It goes back to 0 at the end for the tests that expect memory buffers.
  KzUseDeviceBuffers = 1;
  const size_t before = device()->live_resources();
  Kz3DModel* model = ReadImage(ImageOf(OneMeshModel({ListGroup(4, 3), ListGroup(6, 6)})));
  ASSERT_NE(model, nullptr);
  // Both groups share a class, so there is one vertex buffer, plus the one index buffer of the
  // model.
  EXPECT_EQ(device()->live_resources(), before + 2) << "one class buffer and the index buffer";
  EXPECT_EQ(model->class_vertices[0], nullptr);
  ASSERT_NE(model->class_vertex_buffers[0], nullptr);
  Kz3DGroup& second = model->meshes[0].groups[1];
  EXPECT_EQ(second.class_vertex_buffer, model->class_vertex_buffers[0]);
  // With device buffers the memory pointer is null, so indices are reached through a lock. The
  // second group's index 0 reads as 4, after the first group's four vertices.
  ASSERT_TRUE(LockGroupIndices(&second));
  uint16_t index = 0;
  ASSERT_TRUE(GetGroupIndex(&index, 0, &second));
  EXPECT_EQ(index, 4);
  UnlockGroupIndices(&second);
  Kz3DModelRelease(model);
  EXPECT_EQ(device()->live_resources(), before);
  KzUseDeviceBuffers = 0;
}

// Offsets of the first mesh and group record of a one-mesh image.
struct Records {
  // The chunk follows the 16 header bytes, and the model record follows the chunk's four-byte tag.
  size_t chunk = 16;
  size_t model = 20;
  size_t mesh = 0;
  size_t group = 0;
  size_t payload_index = 0;  // the first group's index data
};

// Walks from the model record to the first mesh, its first group and that group's indices, adding
// the chunk start to each stored offset. The offsets are used unchecked, so the image must still
// be undamaged.
Records Locate(const std::vector<uint8_t>& image) {
  Records r;
  r.mesh = r.chunk + Get32(image, r.model + kModelMeshArray);
  r.group = r.chunk + Get32(image, r.mesh + kMeshGroupArray);
  r.payload_index = r.chunk + Get32(image, r.group + kGroupIndexData);
  return r;
}

// Each case spoils one thing in an image that is otherwise good. The reader must then answer 2,
// record a bad format, leave the model pointer null and keep no block allocated.
TEST_F(ModelImageTest, ADamagedChunkGivesNoModelAndLeavesNothingBehind) {
  using Patch = std::function<void(std::vector<uint8_t>&, const Records&)>;
  struct Case {
    const char* what;
    Patch patch;
    int strip_indices = -1;  // 0 or more: the image holds one strip of as many indices instead
  };
  const Patch kAsWritten = [](auto&, const Records&) {};
  // Gives a patch that sets the join count; the count is captured by value because the patch runs
  // after this lambda has returned. Read as signed, 0xFFFFFFFF is -1. With 36 indices there are 34
  // triangles, so 35 joins would bring the count to -1.
  const auto joins = [](uint32_t count) {
    return [count](auto& image, const Records& r) { Put32(image, r.group + kGroupStripJoins, count); };
  };
  // The index case writes 4 into a group of 4 vertices, where the highest valid index is 3.
  const Case kCases[] = {
      {"an index past the group's vertices",
       [](auto& image, const Records& r) { image[r.payload_index] = 4; }},
      {"the mesh array outside the chunk",
       [](auto& image, const Records& r) { Put32(image, r.model + kModelMeshArray, 0xFFFFFF00); }},
      {"the group array outside the chunk",
       [](auto& image, const Records& r) { Put32(image, r.mesh + kMeshGroupArray, 0x7FFFFFF0); }},
      {"vertex data inside the structure block",
       [](auto& image, const Records& r) { Put32(image, r.group + kGroupVertexData, 4); }},
      {"a name in the payload",
       [](auto& image, const Records& r) {
         // Points the name at vertex data, though its bytes do exist in the chunk: a name has to
         // lie among the structures.
         Put32(image, r.model + kModelName, Get32(image, r.group + kGroupVertexData));
       }},
      {"vertex code 5",
       [](auto& image, const Records& r) {
         // The vertex code sits in bits 7 to 9. It is 0 in this group, so an OR is enough to set
         // it.
         Put32(image, r.group + kGroupFlags, Get32(image, r.group + kGroupFlags) | (5u << 7));
       }},
      {"a stride not the code's",
       [](auto& image, const Records& r) { Put32(image, r.group + kGroupStride, 36); }},
      {"a negative vertex count",
       [](auto& image, const Records& r) { Put32(image, r.group + kGroupVertexCount, 0xFFFFFFFF); }},
      {"full and compact normals in one class",
       [](auto& image, const Records& r) {
         // Clears the three code bits (0x380) before setting code 4. Only the first group changes;
         // the second keeps code 0, which makes the two clash.
         Put32(image, r.group + kGroupFlags, (Get32(image, r.group + kGroupFlags) & ~0x380u) | (4u << 7));
       }},
      {"a chunk eight bytes short",
       [](auto& image, const Records&) {
         // The length is lowered along with the bytes, so the header still agrees with the size
         // and the fault is left for the chunk reader to find.
         Put32(image, 12, Get32(image, 12) - 8);
         image.resize(image.size() - 8);
       }},
      // Join counts are only read by the triangle count: they must not let
      // it overflow or fall below 0.
      {"a strip of 36 indices with -2147483648 joins", joins(0x80000000u), 36},
      {"a strip with -1 joins", joins(0xFFFFFFFFu), 36},
      {"a list with -1 joins", joins(0xFFFFFFFFu)},
      {"a strip of 36 indices with 35 joins", joins(35), 36},
      {"a strip of 2 indices", kAsWritten, 2},
      {"a strip of no indices", kAsWritten, 0},
  };
  const std::vector<uint8_t> good = ImageOf(OneMeshModel({ListGroup(4, 3), ListGroup(4, 6)}));
  // Shows first that the unpatched image loads, so that a refusal below is due to the patch.
  Kz3DModel* undamaged = ReadImage(good);
  ASSERT_NE(undamaged, nullptr);
  Kz3DModelRelease(undamaged);
  for (const Case& c : kCases) {
    std::vector<uint8_t> image = c.strip_indices >= 0 ? ImageOf(OneMeshModel({StripGroup(c.strip_indices)})) : good;
    ASSERT_FALSE(image.empty()) << c.what;
    // The offsets are found before the patch runs, while they still lead to the right records.
    c.patch(image, Locate(image));
    Kz3DClearLastError();
    // Counts from just before the read, so a block still live at the end was left by the reader.
    ModelBlockCount blocks;
    uint32_t length = 0;
    // The header has to pass in every case; otherwise the refusal would not come from the chunk.
    ASSERT_EQ(CheckModelImageHeader(image, &length), 0) << c.what;
    Kz3DModel* model = nullptr;
    EXPECT_EQ(CreateModelFromImage(image, length, &model), 2) << c.what;
    EXPECT_EQ(model, nullptr) << c.what;
    EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadFormat) << c.what;
    EXPECT_EQ(blocks.live(), 0) << c.what;
  }
}

TEST_F(ModelImageTest, AChunkWithoutItsTagYieldsNothing) {
  std::vector<uint8_t> image = ImageOf(OneMeshModel({ListGroup(3, 3)}));
  // Spoils the last of the four tag bytes that open the chunk.
  image[16 + 3] = 'X';
  Kz3DModel* model = nullptr;
  // The chunk reader is called directly, so the 16 header bytes are cut off first. It answers 0
  // and leaves the model pointer null.
  EXPECT_EQ(ReadModelChunk(std::span<const uint8_t>(image).subspan(16), &model), 0u);
  EXPECT_EQ(model, nullptr);
}

}  // namespace
}  // namespace kwal::testing
