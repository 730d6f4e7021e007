/*
 * Checks the sound id table and the two calls that look ids up, by reading the effects and music
 * that the fixture's sound_ object records.
 */
#include "gamestate/sound_ids.h"

#include <gtest/gtest.h>

#include "gamestate/record_fixture.h"

namespace kwal {
namespace {

using SoundIdsTest = test::RecordServicesTest;

TEST_F(SoundIdsTest, KeysById) {
  struct Case {
    int id;
    std::int32_t key;
  };
  constexpr Case kCases[] = {
      {0, 0x20BA9},  {3, 0x70BA9},   {4, 0xBA9},     {6, 0x29FFF},   {7, 0x340EA9},  {14, 0x3B0EA9},
      {15, 0xEA9},   {17, 0x210FA9}, {22, 0x42AA9},  {23, 0x6A0EA9}, {26, 0x6D0EA9}, {27, 0x40BA9},
      {34, 0xB0BA9}, {35, 0x430EA9}, {38, 0x460EA9}, {39, 0x4B0EA9}, {41, 0x4D0EA9}, {42, 0xFFF},
      {43, 0x1FFF},  {83, 0x29FFF},  {84, 0x2AFFF},
  };
  for (const Case& c : kCases) {
    // The record accumulates, so it is emptied to leave just this id's key.
    sound_.effects.clear();
    PlaySoundId(c.id);
    EXPECT_EQ(sound_.effects, (std::vector<std::int32_t>{c.key})) << c.id;
  }
  ASSERT_EQ(SoundIdTable().size(), 85u);
  for (int id = 0; id < 85; ++id) {
    // A row's position must equal its id.
    EXPECT_EQ(SoundIdTable()[id].id, id);
    EXPECT_EQ(SoundIdTable()[id].player_kind, 0);
  }
  // From id 42 on, keys rise by 0x1000: id 83 gives 0xFFF + 41 * 0x1000 = 0x29FFF, the same key as
  // id 6.
  for (int id = 42; id < 85; ++id) EXPECT_EQ(SoundIdTable()[id].key, 0xFFF + 0x1000 * (id - 42)) << id;
}

TEST_F(SoundIdsTest, UnknownIdsPlayNothing) {
  // The table ends at 84, so 85 is the first id past it.
  PlaySoundId(85);
  PlaySoundId(-1);
  StartBgmById(45);
  EXPECT_TRUE(sound_.effects.empty());
  EXPECT_TRUE(sound_.music.empty());
}

TEST_F(SoundIdsTest, AMusicIdIsItsStreamIndex) {
  StartBgmById(0);
  StartBgmById(44);
  EXPECT_EQ(sound_.music, (std::vector<int>{0, 44}));
}

}  // namespace
}  // namespace kwal
