// The fifth boss's demo body: the bones the fight reads, the light strips
// its chest and face carry (found as the fight's set-up finds them), their
// textures at the locators the strips' names carry, and the 21 light
// models with a light texture each.
#include "boss5_figure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/models/body_table.h"
#include "app/models/model_groups.h"
#include "boss/boss5/boss5_light_strips.h"
#include "boss/boss5/boss5_task.h"
#include "engine/zip_archive.h"
#include "model_archives.h"
#include "render3d/node_tree.h"
#include "render3d/texture_archive.h"

namespace kwal::datagen {
namespace {

// The tags of every material of the models on one node, as the strips'
// set-up reads them.
std::vector<int> NodeStripTags(Kz3DNode* figure, const char* name) {
  std::vector<int> tags;
  Kz3DNode* node = Kz3DNodeFind(figure, name);
  // A missing node gives an empty list, which then shows up as a wrong tag count in the test.
  if (node == nullptr) return tags;
  for (int m = 0; m < node->model_count; ++m) {
    const Kz3DModel* model = node->models[m];
    for (int32_t mesh = 0; mesh < model->mesh_count; ++mesh) {
      for (int32_t layer = 0; layer < kMaxMaterialStages; ++layer) {
        // A layer without a source is searched as empty text, since a std::string must not be
        // built from null. One source may yield several tags, and repeats are kept so that the
        // caller can count them.
        const char* source = model->meshes[mesh].layers[layer].source;
        for (const int tag : FindLightStripTags(source != nullptr ? source : "")) tags.push_back(tag);
      }
    }
  }
  return tags;
}

TEST(Boss5FigureTest, TheRigHasEveryHitBoneTheChestAndTheFaceAndAWeakPointWithABox) {
  const std::vector<FigureBone> bones = Boss5BodyBones();
  // This has to be an assertion: the lines below index the bones directly, and a shorter list
  // would be read past its end.
  ASSERT_GT(bones.size(), static_cast<size_t>(kBoss5HitBones.back()));
  EXPECT_STREQ(bones[1].name, "j_mune_b");
  EXPECT_STREQ(bones[4].name, "j_kao");
  const FigureBone& weak = bones[kBoss5WeakPointSlot];
  EXPECT_LT(weak.low.z, weak.high.z) << "the weak point is a box of its own";
  // The set drops repeats, so its size equals the bone count only when no two names match. Nodes
  // are looked up by name, and a shared name would leave that lookup ambiguous.
  std::set<std::string> names;
  for (const FigureBone& bone : bones) names.insert(bone.name);
  EXPECT_EQ(names.size(), bones.size()) << "every bone has a name of its own";
}

TEST(Boss5FigureTest, TheChestAndFaceCarryEachStripTagOnceAndTheArchiveHoldsTheirTextures) {
  std::vector<std::string> figure_textures;
  std::vector<std::string> strip_textures;
  // The body's texture list is split by position: the first kBodyStripTextureCount names go to the
  // strips and the rest to the figure. Changing the order of that list would therefore hand
  // textures to the wrong part.
  for (int32_t i = 0; i < BodyTextureCount(kBoss5Body); ++i)
    (i < kBodyStripTextureCount ? strip_textures : figure_textures).push_back(BodyTextureName(kBoss5Body, i));
  Kz3DNode* figure = BuildBoxFigure(figure_textures, {}, Boss5BodyBones());
  ASSERT_NE(figure, nullptr);
  ASSERT_TRUE(AddBoss5LightStrips(figure, strip_textures));
  // The tags are plain numbers copied out of the models, so they stay valid after the figure is
  // released.
  std::vector<int> tags = NodeStripTags(figure, "j_mune_b");
  const std::vector<int> face = NodeStripTags(figure, "j_kao");
  Kz3DNodeRelease(figure);
  // The chest's count is checked before the face's tags are appended, because afterwards the two
  // can no longer be told apart.
  EXPECT_EQ(tags.size(), static_cast<size_t>(kBoss5ChestStrips));
  tags.insert(tags.end(), face.begin(), face.end());
  std::multiset<int> counted(tags.begin(), tags.end());
  // Counting in a multiset catches a tag that is absent as well as one carried twice, whether on
  // the same node or on both.
  for (int tag = 0; tag < kLightStripTagCount; ++tag) EXPECT_EQ(counted.count(tag), 1u) << "tag " << tag;

  const std::vector<std::vector<uint8_t>> bodies = BodyFiles();
  ASSERT_FALSE(bodies.empty());
  const std::vector<uint8_t>& archive = bodies.at(static_cast<size_t>(BodyTextureArchiveFile(kBoss5Body)));
  for (int32_t i = 0; i < BodyTextureCount(kBoss5Body); ++i) {
    std::vector<uint8_t> member;
    const std::string locator = BodyTextureLocator(kBoss5Body, i);
    ASSERT_TRUE(KzReadArchiveMemberAt(archive, locator, &member)) << locator;
    // The size is asserted first because the next check reads four bytes from the member.
    ASSERT_GE(member.size(), 4u);
    EXPECT_EQ(std::string(member.begin(), member.begin() + 4), "DDS ") << locator;
    // The first textures must follow the order of kLightStripTags, so texture i is found in the
    // archive under tag i itself.
    if (i < kLightStripTagCount) EXPECT_EQ(locator, kLightStripTags[static_cast<size_t>(i)]);
  }
}

TEST(Boss5FigureTest, EachLightModelNamesALightTextureOfItsOwnThatItsBankHolds) {
  InitModelGroupTable();
  const std::vector<std::vector<uint8_t>> banks = ModelBankFiles();
  ASSERT_FALSE(banks.empty());
  std::set<std::string> textures;
  for (const EnemyItemModel& light : Boss5LightModels()) {
    SCOPED_TRACE(light.id);
    ASSERT_EQ(light.source.meshes.size(), 1u);
    const std::string& name = light.source.meshes[0].texture;
    // Names are gathered across all the light models, and the set's size after the loop shows how
    // many different textures they use.
    textures.insert(name);
    const int32_t bank = ModelBankOf(light.id);
    const std::vector<uint8_t>& archive = banks.at(static_cast<size_t>(GroupTextureArchiveFile(bank)));
    std::vector<uint8_t> member;
    // Only the part after the last slash is looked up, so "a/b.dds" is sought as "b.dds". A name
    // without a slash is used whole, because npos + 1 wraps to 0.
    EXPECT_TRUE(KzReadArchiveMemberAt(archive, name.substr(name.rfind('/') + 1), &member)) << name;
  }
  EXPECT_EQ(textures.size(), static_cast<size_t>(kLightStripTagCount));
  EXPECT_EQ(Boss5LightModels().front().id, kFirstLightTextureModel);
}

}  // namespace
}  // namespace kwal::datagen
