/*
 * Checks how members are packed into a bank archive, where a member's index fixes its byte offset.
 * A good list must give a zip whose member can be reached by that offset alone, and a bad list
 * must give no archive at all.
 */
#include "model_archives.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/models/model_groups.h"
#include "engine/zip_archive.h"

namespace kwal::datagen {
namespace {

std::vector<uint8_t> Bytes(uint8_t value) { return std::vector<uint8_t>(16, value); }

TEST(PlaceBankMembersTest, PlacesMembersInAnyOrderAtTheirSlots) {
  // Out of order and with slot 1 left empty: index 2 must still land at twice the spacing, plus 4.
  std::vector<PlacedMember> members = {{2, "c.bin", Bytes(3)}, {0, "a.bin", Bytes(1)}};
  const std::optional<std::vector<uint8_t>> zip = PlaceBankMembers(members, 3);
  ASSERT_TRUE(zip.has_value());
  ZipArchivePtr archive = OpenZipFromMemory(zip->data(), zip->size());
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(ZipGoToMemberAtOffset(archive.get(), 2 * kMemberSpacing + 4), 0);
  std::vector<uint8_t> data;
  ASSERT_EQ(ZipReadWholeCurrentMember(archive.get(), data), 0);
  EXPECT_EQ(data, Bytes(3));
}

// A member outside the bank once produced an archive of gigabytes.
TEST(PlaceBankMembersTest, RefusesMembersOutsideTheBankOrSharingASlot) {
  struct Case {
    const char* what;
    std::vector<PlacedMember> members;
  };
  // Each list is tried against a bank of 4 slots, so 3 is the last valid index and 4 the first one
  // refused.
  const Case cases[] = {
      {"negative index", {{-1, "a.bin", Bytes(1)}}},
      {"index past the last slot", {{4, "a.bin", Bytes(1)}}},
      {"two at one index", {{1, "a.bin", Bytes(1)}, {1, "b.bin", Bytes(2)}}},
      {"empty member", {{0, "a.bin", {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PlacedMember> members = c.members;
    EXPECT_FALSE(PlaceBankMembers(members, 4).has_value());
  }
}

}  // namespace
}  // namespace kwal::datagen
