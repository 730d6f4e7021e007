/*
 * Observes through mincore which pages of a ZeroPageBlock occupy memory: none at first, then just
 * the written ones, and none again after Zero. The second test checks that moving hands over the
 * mapping itself and leaves the source empty.
 */
#include "platform/zero_page_block.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace kwal::platform {
namespace {

std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

// Which of the block's pages are resident.
std::vector<bool> ResidentPages(const ZeroPageBlock& block) {
  // Rounded up, so a partly used last page counts: 8 pages and 100 bytes make 9.
  const std::size_t pages = (block.size() + PageSize() - 1) / PageSize();
  std::vector<unsigned char> flags(pages);
  EXPECT_EQ(mincore(block.data(), block.size(), flags.data()), 0);
  std::vector<bool> resident;
  // Only the lowest bit of each mincore byte tells whether the page is resident; the other bits
  // are reserved.
  for (unsigned char flag : flags) resident.push_back((flag & 1) != 0);
  return resident;
}

bool AllZero(const ZeroPageBlock& block) {
  const auto* bytes = static_cast<const std::uint8_t*>(block.data());
  for (std::size_t i = 0; i < block.size(); ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

TEST(ZeroPageBlock, OnlyWrittenPagesAreResidentAndZeroGivesThemBack) {
  ZeroPageBlock block(8 * PageSize() + 100);
  EXPECT_EQ(ResidentPages(block), std::vector<bool>(9, false));

  auto* bytes = static_cast<std::uint8_t*>(block.data());
  // Lands in page 3, and the next write in page 8, the partial one, so exactly those two may
  // become resident.
  bytes[3 * PageSize() + 7] = 0xAB;
  bytes[8 * PageSize() + 99] = 0xCD;  // the last byte
  std::vector<bool> expected(9, false);
  expected[3] = expected[8] = true;
  EXPECT_EQ(ResidentPages(block), expected);

  block.Zero();
  // Residency is checked before the contents, because AllZero reads every byte and reading can
  // itself make pages resident.
  EXPECT_EQ(ResidentPages(block), std::vector<bool>(9, false));
  EXPECT_TRUE(AllZero(block));
}

TEST(ZeroPageBlock, MovingTakesThePagesAlong) {
  ZeroPageBlock first(2 * PageSize());
  static_cast<std::uint8_t*>(first.data())[5] = 1;
  void* const pages = first.data();
  ZeroPageBlock second(std::move(first));
  EXPECT_EQ(second.data(), pages);
  EXPECT_EQ(second.size(), 2 * PageSize());
  EXPECT_EQ(first.data(), nullptr);
  EXPECT_EQ(first.size(), 0u);
  first.Zero();  // an empty block has nothing to give back

  ZeroPageBlock third(PageSize());
  // The target already owns a page of its own here, so this covers assignment over a block in use,
  // not just over an empty one.
  third = std::move(second);
  EXPECT_EQ(third.data(), pages);
  EXPECT_EQ(static_cast<std::uint8_t*>(third.data())[5], 1);
}

}  // namespace
}  // namespace kwal::platform
