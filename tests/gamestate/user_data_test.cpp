/*
 * Pins the binary layout of UserData by checking default values and accessor addresses at fixed
 * byte offsets. One fixture builds the default image; its tests first compare the known fields as
 * hex, then blank those same ranges in a copy and require zeros everywhere else. The last two
 * tests check that the accessors point into the one global record and that multi-byte fields are
 * stored low byte first. The offsets are shared by these tests, so a layout change has to be
 * followed in each of them.
 */
#include "gamestate/user_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gamestate/game_record.h"
#include "gamestate/hex_fixture.h"

namespace kwal {
namespace {

using test::ToHex;

// Returns a view into the record, not a copy. Offset plus size must stay within the record, as
// subspan requires.
std::span<const std::uint8_t> Bytes(const UserData& record, std::size_t offset, std::size_t size) {
  return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&record), sizeof(record))
      .subspan(offset, size);
}

class DefaultImage : public ::testing::Test {
 protected:
  DefaultImage() : image_(std::make_unique<UserData>()) { BuildDefaultUserData(*image_); }
  std::unique_ptr<UserData> image_;
};

TEST_F(DefaultImage, VersionRankingAndSettings) {
  EXPECT_EQ(ToHex(Bytes(*image_, 0, 4)), "04120720");
  // Entry 0: letters 19, 5, 5; value 1; score 150,000; "03", "30", "00".
  EXPECT_EQ(ToHex(Bytes(*image_, 4, 24)),
            "13050500"
            "01000000"
            "f0490200"
            "303300"
            "333000"
            "303000"
            "000000");
  // Entry 9: letters 5, 20, 9; value 6; score 100,000.
  EXPECT_EQ(ToHex(Bytes(*image_, 4 + 9 * 24, 12)),
            "05140900"
            "06000000"
            "a0860100");
  EXPECT_EQ(ToHex(Bytes(*image_, 244, 10)), "00020203020101ffffff");
  EXPECT_EQ(ToHex(Bytes(*image_, 2303, 6)), "010101010002");
  EXPECT_EQ(ToHex(Bytes(*image_, 2616912, 15)),
            "0002000100"
            "020203"
            "ffffff"
            "01010203");
}

TEST_F(DefaultImage, ProfilesAreResetAtTheirOffsets) {
  // The first, second and last of the five profiles: 2432 + 522896 = 525328, and three more
  // strides give 2094016.
  for (std::size_t start : {std::size_t{2432}, std::size_t{525328}, std::size_t{525328 + 3 * 522896}}) {
    SCOPED_TRACE(start);
    EXPECT_EQ(ToHex(Bytes(*image_, start + 44, 4)), "00000100");  // profile value 1 = 1
    EXPECT_EQ(ToHex(Bytes(*image_, start + 562, 2)), "0100");     // backpack item 1
    EXPECT_EQ(ToHex(Bytes(*image_, start + 439168, 15)),
              "0002000100"
              "020203"
              "ffffff"
              "01010203");
  }
}

TEST_F(DefaultImage, EverythingElseIsZero) {
  std::vector<std::uint8_t> bytes(Bytes(*image_, 0, sizeof(UserData)).begin(),
                                  Bytes(*image_, 0, sizeof(UserData)).end());
  // Zeroes a range that other tests have already checked, so that what is left can be compared
  // with zero.
  const auto clear = [&bytes](std::size_t offset, std::size_t size) {
    std::memset(bytes.data() + offset, 0, size);
  };
  clear(0, 4);
  // 21 bytes are the used part of an entry: three 4-byte fields and three 3-byte strings. The last
  // 3 of the 24 stay in the check.
  for (int i = 0; i < 10; ++i) clear(4 + i * 24, 21);
  clear(244, 10);
  clear(2303, 6);
  clear(2616912, 15);
  // Runs five times, from 2432 to 2094016. The next start would be 2616912, where the global
  // option block follows the last profile.
  for (std::size_t start = 2432; start < 2616912; start += 522896) {
    clear(start + 46, 2);
    clear(start + 562, 2);
    clear(start + 439168, 15);
  }
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<std::ptrdiff_t>(bytes.size()));
}

TEST(GameRecord, AccessorsPointIntoTheRecord) {
  const auto* base = reinterpret_cast<const std::uint8_t*>(&GetUserData());
  const auto offset = [base](const void* field) { return static_cast<const std::uint8_t*>(field) - base; };
  for (int k = 0; k < 4; ++k) EXPECT_EQ(offset(&GetSlotPlayerData(k)), 525328 + k * 522896);
  // An index outside 0 to 3 falls back to the guest profile on both sides of the range.
  EXPECT_EQ(offset(&GetSlotPlayerData(4)), 2432);
  EXPECT_EQ(offset(&GetSlotPlayerData(-1)), 2432);
  EXPECT_EQ(offset(&GetGuestPlayerData()), 2432);
  EXPECT_EQ(offset(&GetGlobalOptionSettings()), 2616912);
  EXPECT_EQ(offset(&GetNetworkRecord()), 2312);
}

TEST(LeField, StoresLittleEndian) {
  PlayerData profile{};
  // 0x07d7 is stored as d7 07. Comparing raw bytes fixes the stored order whatever the byte order
  // of the machine.
  profile.birth_year = 0x07d7;
  profile.play_time_ms = 0x01020304;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&profile);
  EXPECT_EQ(ToHex(std::span(bytes + 34, 2)), "d707");
  EXPECT_EQ(ToHex(std::span(bytes + 522828, 4)), "04030201");
  EXPECT_EQ(profile.play_time_ms.get(), 0x01020304u);
}

}  // namespace
}  // namespace kwal
