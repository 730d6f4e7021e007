// The name cache: its bucket hash, find-or-create and the lazy removal of
// placeholders.
#include "render3d/texture_name_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace kwal {
namespace {

struct HashCase {
  std::string name;
  int bucket;
};

TEST(NameHash, GivesTheBucketsOfTheGame) {
  // Characters go in by add, XOR and multiply in turn, and the low 8 bits pick the bucket. For
  // "abcd": 97 ^ 98 = 3, 3 * 99 = 297, 297 + 100 = 397, and 397 & 255 = 141.
  const HashCase cases[] = {
      {"", 0},
      {"a", 97},
      {"ab", 3},                      // 97 ^ 98
      {"abc", 41},                    // ((0 + 97) ^ 98) * 99 & 255
      {"abcd", 141},                  // (297 + 100) & 255
      {std::string("ab\0cd", 5), 3},  // stops at the zero byte wherever it falls
      {"\x83\x41", 0xC2},             // signed lead byte: (0 - 125) ^ 0x41
  };
  for (const HashCase& c : cases) EXPECT_EQ(KzNameHash(c.name), c.bucket) << c.name;
}

TEST(NameCache, FindsWhatItCreatedAndKeepsNamesApartByCase) {
  KzNameCache table;
  KzNameCacheNode* node = KzNameCacheFind("tex.dds", &table);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->value, 0u);
  EXPECT_EQ(node->key, "tex.dds");
  node->value = 7;
  EXPECT_EQ(KzNameCacheFind("tex.dds", &table), node);
  KzNameCacheNode* other = KzNameCacheFind("TEX.dds", &table);
  EXPECT_NE(other, node);
  EXPECT_EQ(other->value, 0u);
  EXPECT_EQ(table.size(), 2u);
}

TEST(NameCache, NewNodesGoFirstInTheirBucket) {
  KzNameCache table;
  // "ab" and "\x03" share bucket 3.
  KzNameCacheNode* first = KzNameCacheFind("ab", &table);
  // A value other than 0 keeps this node from being dropped as a placeholder by the next search of
  // the bucket.
  first->value = 1;
  KzNameCacheNode* second = KzNameCacheFind("\x03", &table);
  EXPECT_EQ(table.sentinel(3)->next, second);
  EXPECT_EQ(second->next, first);
  // Each bucket is a ring that ends at its own sentinel.
  EXPECT_EQ(first->next, table.sentinel(3));
}

TEST(NameCache, SearchesDropPlaceholdersOfOtherNames) {
  KzNameCache table;
  KzNameCacheFind("ab", &table);  // left at value 0, as a failed load leaves it
  KzNameCacheNode* kept = KzNameCacheFind("\x03", &table);
  // Looking for "\x03" walked bucket 3 and freed the "ab" node on the way, so only the new node is
  // counted.
  EXPECT_EQ(table.size(), 1u);
  // Both nodes get a value before the next search passes them; left at 0, this one would be freed
  // by the search for "ab".
  kept->value = 5;
  KzNameCacheFind("ab", &table)->value = 6;
  EXPECT_EQ(KzNameCacheFind("\x03", &table), kept);
  EXPECT_EQ(table.size(), 2u);
}

TEST(NameCache, RemoveAndClearFreeNodes) {
  KzNameCache table;
  KzNameCacheNode* node = KzNameCacheFind("a", &table);
  KzNameCacheFind("b", &table)->value = 1;
  KzNameCacheRemove(node);
  EXPECT_EQ(table.size(), 1u);
  KzNameCacheClear(&table);
  EXPECT_EQ(table.size(), 0u);
  // An empty bucket's sentinel points to itself.
  EXPECT_EQ(table.sentinel(KzNameHash("b"))->next, table.sentinel(KzNameHash("b")));
}

}  // namespace
}  // namespace kwal
