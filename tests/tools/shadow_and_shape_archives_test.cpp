// The shadow and shape archives: every member sits where the game's tables
// look for it and reads back as what the game expects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/shadows/shadow_tables.h"
#include "app/shadows/svi_shape.h"
#include "app/shapes/shape_banks.h"
#include "app/shapes/shape_data.h"
#include "boss/boss_frame.h"
#include "boss3_models.h"
#include "box_figure.h"
#include "demo_models.h"
#include "render3d/texture_archive.h"
#include "shadow_archive.h"
#include "shape_archives.h"

namespace kwal::datagen {
namespace {

// The first boss's shadow kinds whose bone carries a box.
bool IsBoxedBoss1ShadowKind(int kind) {
  for (std::size_t i = 0; i < kBoss1ShadowKinds.size(); ++i) {
    if (kBoss1ShadowKinds[i] != kind) continue;
    const FigureBone& bone = kFigureBones[kBossShadowBones[i]];
    return bone.low.x != bone.high.x || bone.low.y != bone.high.y || bone.low.z != bone.high.z;
  }
  return false;
}

TEST(ShadowArchiveTest, EveryKindIsAShapeAtItsMemberAddress) {
  for (int group = 0; group < kShadowGroupCount; ++group) {
    const std::vector<std::uint8_t> file = ShadowGroupFile(group);
    ASSERT_FALSE(file.empty()) << group;
    const ShadowGroupRow& row = GetShadowGroupRow(group);
    for (int kind = row.first_kind; kind < row.first_kind + row.members; ++kind) {
      std::vector<std::uint8_t> member;
      ASSERT_TRUE(KzReadArchiveMemberAt(file, ShadowMemberAddress(kind), &member)) << kind;
      std::unique_ptr<ShadowShape> shape = ParseSviBlock(member);
      ASSERT_NE(shape, nullptr) << kind;
      const bool enemy_bone =
          kind >= kEnemyShadowFirstKind && kind < kEnemyShadowFirstKind + kEnemyShadowKindCount;
      if (IsBoxedBoss1ShadowKind(kind)) {
        // The first boss's box where its member's room in the archive holds one.
        EXPECT_LE(shape->pieces.size(), 1u) << kind;
        continue;
      }
      EXPECT_EQ(shape->pieces.size(), kind < kFigureShadowKindCount || enemy_bone ? 1u : 0u) << kind;
    }
  }
}

TEST(ShapeArchivesTest, EveryShapeDataAndFrameReadsAtItsLocator) {
  struct Kind {
    int banks;
    ShapeBankRange (*range)(int);
    std::vector<std::uint8_t> (*file)(int);
    bool (*reads)(std::vector<std::uint8_t>);
  };
  const Kind kinds[] = {
      {kShapeDataBankCount, &ShapeDataBankRange, &ShapeDataBankFile,
       [](std::vector<std::uint8_t> m) { return ParseShapeData(m) != nullptr; }},
      {kShapeFrameBankCount, &ShapeFrameBankRange, &ShapeFrameBankFile,
       [](std::vector<std::uint8_t> m) { return ParseShapeFrame(std::move(m)) != nullptr; }},
  };
  for (const Kind& kind : kinds) {
    for (int bank = 0; bank < kind.banks; ++bank) {
      const std::vector<std::uint8_t> file = kind.file(bank);
      const ShapeBankRange range = kind.range(bank);
      for (int index = range.first; index <= range.last; ++index) {
        std::vector<std::uint8_t> member;
        ASSERT_TRUE(KzReadArchiveMemberAt(file, ShapeMemberLocator(index - range.first), &member))
            << bank << " " << index;
        EXPECT_TRUE(kind.reads(member)) << bank << " " << index;
      }
    }
  }
}

// Each petal's shape is its petal model's vertices, in the model's order,
// and one morph target that opens it: the root stays, the tip swings back
// the furthest.
TEST(ShapeArchivesTest, ThePetalShapesOpenThePetalModelFromItsRoot) {
  const std::vector<VertexFields> model =
      BoxGroup({-2.0f, -0.3f, 0.0f}, {2.0f, 0.3f, 6.0f}).vertices;
  for (int index = kBoss3FirstPetalShape; index < kBoss3FirstPetalShape + kBoss3PetalCount; ++index) {
    const std::unique_ptr<ShapeData> data = ParseShapeData(ShapeDataMember(index));
    ASSERT_NE(data, nullptr) << index;
    ASSERT_EQ(data->base.size(), model.size()) << index;
    ASSERT_EQ(data->lists.size(), 1u) << "one target";
    ASSERT_TRUE(data->lists[0].has_value());
    float root_move = 0.0f;
    float tip_move = 0.0f;
    for (std::size_t v = 0; v < model.size(); ++v) {
      EXPECT_EQ(data->base[v].vertex, v);
      EXPECT_EQ(data->base[v].position[2], model[v].position.z) << index << " vertex " << v;
    }
    for (const ShapeDelta& delta : *data->lists[0]) {
      const float move = std::hypot(delta.delta[0], delta.delta[1], delta.delta[2]);
      const float z = data->base[static_cast<std::size_t>(delta.index)].position[2];
      (z == 0.0f ? root_move : tip_move) = std::fmax(z == 0.0f ? root_move : tip_move, move);
    }
    EXPECT_LT(root_move, 0.5f) << index;
    EXPECT_GT(tip_move, 4.0f) << index;
  }
}

// The under-face parts' shape is their cube's vertices and one target that
// draws every corner in toward the middle by the same part.
TEST(ShapeArchivesTest, TheUnderPartShapeShrinksItsCubeTowardTheMiddle) {
  const std::vector<VertexFields> model = BoxGroup({-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}).vertices;
  const std::unique_ptr<ShapeData> data = ParseShapeData(ShapeDataMember(kBoss3UnderPartShape));
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->base.size(), model.size());
  ASSERT_EQ(data->lists.size(), 1u);
  ASSERT_TRUE(data->lists[0].has_value());
  ASSERT_EQ(data->lists[0]->size(), model.size()) << "every corner moves";
  for (const ShapeDelta& delta : *data->lists[0]) {
    const float* base = data->base[static_cast<std::size_t>(delta.index)].position;
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(delta.delta[k], -0.3f * base[k]) << delta.index;
  }
}

}  // namespace
}  // namespace kwal::datagen
