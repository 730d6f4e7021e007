/*
 * Checks the demo models by a round trip: each is built, written to an image in memory, loaded
 * back, and compared with what went in. Plain models go through a header check first, which yields
 * the length their loader needs. The figure is written as a whole node tree and compared with the
 * bone table it was built from.
 */
#include "demo_models.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "box_figure.h"
#include "render3d/model_error.h"
#include "render3d/model_image_header.h"
#include "render3d/model_image_reader.h"
#include "render3d/model_lifetime.h"
#include "render3d/object_image_reader.h"
#include "render3d/object_image_writer.h"

namespace kwal::datagen {
namespace {

TEST(DemoModelsTest, EveryDemoModelReadsBackAsWritten) {
  struct Case {
    const char* what;
    ModelSource source;
    int vertices;
    int triangles;
    uint32_t stride;
  };
  // The name doubles as the texture's stem, so "box" must read back with "box.dds". The box's
  // counts are six faces of 4 corners and 2 triangles: 24 and 12.
  const Case kCases[] = {
      {"box", BoxModel("box", {-1, 0, -1}, {1, 2, 1}, "box.dds"), 24, 12, 32},
      {"floor", FloorModel("floor", 8, 4, "floor.dds"), 25, 32, 24},
      {"wall", WallModel("wall", 4, 3, 0.25f, "wall.dds"), 24, 12, 40},
  };
  for (const Case& c : kCases) {
    const std::vector<uint8_t> image = WriteModelSourceImage(c.source);
    uint32_t length = 0;
    ASSERT_EQ(CheckModelImageHeader(image, &length), 0) << c.what;
    Kz3DModel* model = nullptr;
    ASSERT_EQ(CreateModelFromImage(image, length, &model), 0) << c.what;
    ASSERT_NE(model, nullptr) << c.what;
    EXPECT_STREQ(model->name, c.what);
    const Kz3DGroup& group = model->meshes[0].groups[0];
    EXPECT_EQ(group.vertex_count, c.vertices) << c.what;
    EXPECT_EQ(group.triangle_count, c.triangles) << c.what;
    EXPECT_EQ(group.stride, c.stride) << c.what;
    EXPECT_STREQ(model->meshes[0].layers[0].source, (std::string(c.what) + ".dds").c_str());
    EXPECT_GT(model->radius, 0.0f) << c.what << ": bounds are written";
    Kz3DModelRelease(model);
  }
}

TEST(DemoModelsTest, TheBoxFigureIsATreeOfTheGameSkeletonsJoints) {
  Kz3DNode* figure = BuildBoxFigure({"cloth", "face", "skin"});
  ASSERT_NE(figure, nullptr);
  const std::vector<uint8_t> image = WriteObjectImage(figure);
  // Released before loading, so every check below looks at the tree rebuilt from the image.
  Kz3DNodeRelease(figure);
  Kz3DNode* read = LoadObjectImage(image);
  ASSERT_NE(read, nullptr);
  for (const FigureBone& bone : kFigureBones) {
    Kz3DNode* node = Kz3DNodeFind(read, bone.name);
    ASSERT_NE(node, nullptr) << bone.name;
    // A bone's parent is an index into the same table, negative for the root, which must be the
    // very node the loader returned.
    const char* parent = bone.parent >= 0 ? kFigureBones[bone.parent].name : nullptr;
    if (parent == nullptr) {
      EXPECT_EQ(node, read);
    } else {
      ASSERT_NE(node->parent, nullptr) << bone.name;
      EXPECT_STREQ(node->parent->name, parent) << bone.name;
    }
  }
  Kz3DNode* belly = Kz3DNodeFind(read, kFigureBellyNode);
  ASSERT_NE(belly, nullptr);
  EXPECT_STREQ(belly->models[0]->name, kFigureBellyModel) << "the model its envelope deforms";
  // The feet stand on the ground: the lowest box ends at y = 0.
  float height = 0;
  // Joints are offsets from the parent, so summing y from bone 22 up to the root gives that bone's
  // height; adding its box's low edge must give 0.
  for (int b = 22; b >= 0; b = kFigureBones[b].parent) height += kFigureBones[b].joint.y;
  EXPECT_NEAR(height + kFigureBones[22].low.y, 0.0f, 1e-5f);
  Kz3DNodeRelease(read);
  // Three names built the figure above; a list of one gives null instead of a partly textured
  // figure.
  EXPECT_EQ(BuildBoxFigure({"only one"}), nullptr);
}

}  // namespace
}  // namespace kwal::datagen
