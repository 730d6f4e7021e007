// The crawlers' scrolling skin in the demo data: both crawler bodies give
// every textured mesh the mottle as its second layer and the ooze, added, as
// its third (the layer the game slides), and their texture archives hold
// the two layer pictures before the figure's own.
#include "scrolling_skin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/body_table.h"
#include "box_figure.h"
#include "model_archives.h"
#include "render3d/model_records.h"
#include "render3d/node_tree.h"
#include "render3d/texture_archive.h"

namespace kwal::datagen {
namespace {

constexpr int32_t kCrawlerBodies[] = {4, 24};

// The mode is a four-bit field of the flags: shifting brings it to the bottom and the mask with 15
// drops whatever lies above it, so the tests can compare it with plain numbers such as 0 and 4.
uint32_t ColourMode(const Kz3DMaterialStage& layer) { return (layer.flags >> kLayerColourModeShift) & 15; }

// The meshes of the tree that carry a texture of their own.
void CollectTexturedMeshes(const Kz3DNode* node, std::vector<const Kz3DMesh*>* meshes) {
  // Siblings are walked by the loop and children by recursion, so a null node ends both, and a
  // null root adds nothing to the list.
  for (; node != nullptr; node = node->sibling) {
    for (int32_t i = 0; i < node->model_count; ++i) {
      const Kz3DModel* model = node->models[i];
      // A model slot may be null; the check stands before mesh_count in the condition so that such
      // a slot is passed over without being read.
      for (int32_t m = 0; model != nullptr && m < model->mesh_count; ++m) {
        // The list holds pointers into the tree's own meshes, so it may be used only until the
        // tree is released.
        if (model->meshes[m].layers[0].source != nullptr) meshes->push_back(&model->meshes[m]);
      }
    }
    CollectTexturedMeshes(node->child, meshes);
  }
}

TEST(ScrollingSkinTest, OnlyTheCrawlerBodiesScrollTheirSkin) {
  for (int32_t body = 0; body < kBodyCount; ++body) {
    // Both entries are named one by one, so a third body added to kCrawlerBodies has to be added
    // here too.
    const bool crawler = body == kCrawlerBodies[0] || body == kCrawlerBodies[1];
    EXPECT_EQ(HasScrollingSkin(body), crawler) << body;
  }
}

TEST(ScrollingSkinTest, EveryTexturedMeshOfACrawlerGetsTheMottleAndTheOozeOverItsSkin) {
  for (const int32_t body : kCrawlerBodies) {
    SCOPED_TRACE(body);
    // The layer pictures take the first names, 0 for the mottle and 1 for the ooze; the figure's
    // own start at kScrollingSkinTextureCount, which is where the loop below begins.
    ASSERT_EQ(BodyTextureCount(body), kScrollingSkinTextureCount + kFigureTextureCount);
    const std::string mottle = BodyTextureName(body, 0);
    const std::string ooze = BodyTextureName(body, 1);
    std::vector<std::string> figure_textures;
    for (int32_t i = kScrollingSkinTextureCount; i < BodyTextureCount(body); ++i)
      figure_textures.push_back(BodyTextureName(body, i));
    Kz3DNode* figure = BuildBoxFigure(figure_textures);
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(AddScrollingSkinLayers(figure, mottle, ooze));
    std::vector<const Kz3DMesh*> meshes;
    CollectTexturedMeshes(figure, &meshes);
    // With no textured mesh the loop below would check nothing and still pass.
    EXPECT_FALSE(meshes.empty());
    for (const Kz3DMesh* mesh : meshes) {
      // Null sources end the test here, before they are compared with strings below.
      ASSERT_NE(mesh->layers[1].source, nullptr);
      ASSERT_NE(mesh->layers[2].source, nullptr);
      EXPECT_EQ(mesh->layers[1].source, mottle);
      EXPECT_EQ(mesh->layers[2].source, ooze);
      EXPECT_EQ(ColourMode(mesh->layers[1]), 0u) << "the mottle darkens the skin";
      EXPECT_EQ(ColourMode(mesh->layers[2]), 4u) << "the ooze is added on top";
      EXPECT_EQ(mesh->layers[2].flags & kLayerSourceMask, kLayerSourceIsEntry);
    }
    Kz3DNodeRelease(figure);
  }
}

TEST(ScrollingSkinTest, TheCrawlersTextureArchivesHoldTheLayerPicturesAndTheFiguresOwn) {
  const std::vector<std::vector<uint8_t>> bodies = BodyFiles();
  ASSERT_FALSE(bodies.empty());
  for (const int32_t body : kCrawlerBodies) {
    const std::vector<uint8_t>& archive = bodies.at(static_cast<size_t>(BodyTextureArchiveFile(body)));
    for (int32_t i = 0; i < BodyTextureCount(body); ++i) {
      std::vector<uint8_t> member;
      const std::string locator = BodyTextureLocator(body, i);
      ASSERT_TRUE(KzReadArchiveMemberAt(archive, locator, &member)) << body << " " << locator;
      // The size is checked first because taking four bytes from a shorter member would run past
      // its end.
      ASSERT_GE(member.size(), 4u);
      EXPECT_EQ(std::string(member.begin(), member.begin() + 4), "DDS ") << body << " " << locator;
    }
  }
}

}  // namespace
}  // namespace kwal::datagen
