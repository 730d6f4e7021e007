/*
 * Checks the static item table through its lookup functions: the kind word, name, description and
 * model offset found for an id. Valid ids run from 1 to kItemCount - 1; other ids find the empty
 * entry with id 0, so callers get empty texts and kind 0 instead of a failure.
 */
#include "gamestate/item_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kwal {
namespace {

// The kind word of every id: group in the low byte, category above it.
TEST(ItemTableTest, EveryItemHasTheKindOfItsGroup) {
  for (int id = 1; id < kItemCount; ++id) {
    std::uint32_t kind = 0;
    // Ids 5 and 8 have category 2 in group 1, hence 0x201; the other ids up to 20 have 0x101.
    if (id <= 20) kind = id == 5 || id == 8 ? 0x201 : 0x101;
    if (id == 21 || id == 22) kind = 0x402;
    if ((id >= 23 && id <= 32) || id == 34 || id == 35) kind = 0x502;
    if (id == 33) kind = 0x602;
    if (id >= 36 && id <= 41) kind = 0x703;
    if (id >= 42) kind = 0x804;
    EXPECT_EQ(GetItemKind(id), kind) << id;
    EXPECT_EQ(GetItemEntry(id).id, id);
    EXPECT_STRNE(GetItemName(id), "") << id;
    EXPECT_STRNE(GetItemDescription(id, 0), "") << id;
  }
}

TEST(ItemTableTest, NamesAndTextsAreTheGamesCp932Texts) {
  struct Case {
    int id;
    const char* name;
    const char* description;
  };
  // The texts are spelled as CP932 bytes, so the source file's encoding doesn't matter. "DNA" is a
  // literal of its own because D and A are hex digits and would otherwise extend the \xCC escape.
  // A null field is not checked.
  const Case cases[] = {
      {2, "\x83\x8A\x83\x85\x83\x62\x83\x4E\x83\x54\x83\x62\x83\x4E", nullptr},  // リュックサック
      {21, "\x89\xCE\x89\x8A\x95\x72", nullptr},                                 // 火炎瓶
      {33, nullptr, "\x83\x89\x83\x43\x83\x74\x81\x7B\x82\x50"},                 // ライフ＋１
      {36, nullptr,
       "\x82\x72\x82\x62\x82\x6E\x82\x71\x82\x64\x81\x7B\x82\x50\x82\x4F\x82\x4F\x82\x4F"},  // ＳＣＯＲＥ＋１０００
      {50,
       "\x88\xEA\x94\xCA\x90\x6C\x82\xCC"
       "DNA",
       nullptr},  // 一般人のDNA
  };
  for (const Case& c : cases) {
    if (c.name != nullptr) EXPECT_STREQ(GetItemName(c.id), c.name) << c.id;
    if (c.description != nullptr) EXPECT_STREQ(GetItemDescription(c.id, 0), c.description) << c.id;
  }
}

TEST(ItemTableTest, AnUnknownIdFindsTheEmptyEntry) {
  for (int id : {-1, 0, kItemCount, 1000}) {
    EXPECT_EQ(GetItemEntry(id).id, 0) << id;
    EXPECT_STREQ(GetItemName(id), "") << id;
    EXPECT_EQ(GetItemKind(id), 0u) << id;
  }
  EXPECT_STREQ(GetItemDescription(2, 2), "");
}

TEST(ItemTableTest, OnlyTheMechanicalZombieSitsLowerInTheItemWindow) {
  for (int id : {21, 41}) {
    // Starting from 1 shows that a zero offset is really written.
    float x = 1.0f;
    float y = 1.0f;
    float z = 1.0f;
    GetItemModelOffset(id, &x, &y, &z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, id == 41 ? -1.7f : 0.0f);
    EXPECT_EQ(z, 0.0f);
  }
}

}  // namespace
}  // namespace kwal
