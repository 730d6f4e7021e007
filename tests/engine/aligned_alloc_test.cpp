/*
 * Checks the aligned allocator from the outside: where blocks start, how much of them can be
 * written, what freeing returns and how failure shows.
 */
#include "engine/aligned_alloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "log_capture.h"

namespace kwal {
namespace {

TEST(AlignedAlloc, BlocksAre16ByteAlignedAndUsableToTheEnd) {
  // The sizes sit on both sides of the 16-byte step, and even size 0 must give a real block.
  for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
    auto* p = static_cast<unsigned char*>(KzAlignedAlloc(size));
    ASSERT_NE(p, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
    std::memset(p, 0xAB, size);
    EXPECT_EQ(KzAlignedFree(p), 1);
  }
}

TEST(AlignedAlloc, FreeOfNullDoesNothing) { EXPECT_EQ(KzAlignedFree(nullptr), 1); }

TEST(AlignedAlloc, MemAllocAndMemFreeArePairedWithTheAlignedFunctions) {
  void* p = MemAlloc(40);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
  EXPECT_EQ(KzAlignedFree(p), 1);
  void* q = KzAlignedAlloc(40);
  EXPECT_EQ(MemFree(q), 1);
}

TEST(AlignedAlloc, ImpossibleSizeIsReportedAsNull) {
  testing::LogCapture log;
  // Adding 16 bytes of room to this size would wrap round to 7.
  EXPECT_EQ(KzAlignedAlloc(SIZE_MAX - 8), nullptr);
  EXPECT_TRUE(log.Has("KZ_ERROR: KzAlignedAlloc", platform::LogLevel::kError));
}

}  // namespace
}  // namespace kwal
