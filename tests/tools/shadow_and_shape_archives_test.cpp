// The shadow and shape archives: every member sits where the game's tables
// look for it and reads back as what the game expects.
#include <gtest/gtest.h>

#include "app/shadows/shadow_tables.h"
#include "app/shadows/svi_shape.h"
#include "app/shapes/shape_banks.h"
#include "app/shapes/shape_data.h"
#include "render3d/texture_archive.h"
#include "shadow_archive.h"
#include "shape_archives.h"

namespace kwal::datagen {
namespace {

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

}  // namespace
}  // namespace kwal::datagen
