// Locks, levels and reference counts of the resources kept in memory.
#include "platform/gfx/memory_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace kwal::platform {
namespace {

// Counts destruction notices, so a test can tell when the last reference went. It lives on the
// test's stack and must outlast the resources that point to it.
class NullTracker final : public ResourceTracker {
 public:
  void OnResourceDestroyed(TrackedResource*) override { ++destroyed; }
  int destroyed = 0;
};

TEST(MemoryResourcesTest, TextureLocksFollowDirect3DRules) {
  NullTracker tracker;
  // Created with one reference and never deleted by hand: the Release at the end of the test frees
  // it.
  auto* texture = new MemoryTexture(&tracker, 64, 32, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, true);
  EXPECT_EQ(texture->GetLevelCount(), 3u);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(texture->GetLevelDesc(2, &desc), D3D_OK);
  // Each level halves the edges: level 2 of 64 x 32 is 16 x 8.
  EXPECT_EQ(desc.Width, 16u);
  EXPECT_EQ(desc.Height, 8u);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);

  D3DLOCKED_RECT locked{};
  const RECT rect{4, 2, 8, 6};
  ASSERT_EQ(texture->LockRect(0, &locked, &rect, 0), D3D_OK);
  // The pitch is that of the whole level, 64 pixels of 4 bytes, even though the locked rectangle
  // is 4 pixels wide.
  EXPECT_EQ(locked.Pitch, 256);
  D3DLOCKED_RECT again{};
  EXPECT_EQ(texture->LockRect(0, &again, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
  // pBits points at the rectangle's corner, so index 0 is the pixel at x 4, y 2.
  static_cast<uint32_t*>(locked.pBits)[0] = 0xAABBCCDD;
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Seen from the level's start, the same pixel is at row 2, column 4, index 132.
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[2 * 64 + 4], 0xAABBCCDDu);
  texture->UnlockRect(0);

  // The right edge, 65, is one past the width of 64.
  const RECT outside{60, 0, 65, 4};
  EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
  // Three levels are numbered 0 to 2.
  EXPECT_EQ(texture->LockRect(3, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  texture->Release();
  EXPECT_EQ(tracker.destroyed, 1);
}

TEST(MemoryResourcesTest, CompressedLocksAreBlockAlignedAndRenderTargetsCannotLock) {
  NullTracker tracker;
  auto* dxt = new MemoryTexture(&tracker, 16, 16, 1, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, true);
  D3DLOCKED_RECT locked{};
  // DXT blocks are 4 x 4 pixels, so the edges must be multiples of 4.
  const RECT aligned{4, 8, 8, 12};
  ASSERT_EQ(dxt->LockRect(0, &locked, &aligned, 0), D3D_OK);
  EXPECT_EQ(locked.Pitch, 64);  // four 16-byte blocks per block row
  dxt->UnlockRect(0);
  // As large as the aligned one, but its left edge, 2, falls inside a block.
  const RECT unaligned{2, 0, 6, 4};
  EXPECT_EQ(dxt->LockRect(0, &locked, &unaligned, 0), D3DERR_INVALIDCALL);
  dxt->Release();

  auto* target =
      new MemoryTexture(&tracker, 16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, false);
  EXPECT_EQ(target->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  target->Release();
}

TEST(MemoryResourcesTest, LevelSurfacesShareTheirTexturesCount) {
  NullTracker tracker;
  auto* texture = new MemoryTexture(&tracker, 8, 8, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, true);
  GfxSurface* level = nullptr;
  ASSERT_EQ(texture->GetSurfaceLevel(1, &level), D3D_OK);
  // Handing out a level surface adds a reference to the texture, which keeps it alive while the
  // surface is in use.
  EXPECT_EQ(texture->references(), 2u);
  D3DSURFACE_DESC desc{};
  level->GetDesc(&desc);
  EXPECT_EQ(desc.Width, 4u);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(level->LockRect(&locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);  // the same level
  level->UnlockRect();
  // Release returns the references left: the surface's own is still there, so nothing is destroyed
  // yet.
  EXPECT_EQ(texture->Release(), 1u);
  EXPECT_EQ(tracker.destroyed, 0);
  EXPECT_EQ(level->Release(), 0u);  // the last reference, through the surface
  EXPECT_EQ(tracker.destroyed, 1);
}

TEST(MemoryResourcesTest, BufferLocksCoverTheirRangeAndNest) {
  BufferMemory memory(100);
  uint8_t* data = nullptr;
  // 90 + 20 runs past the 100 bytes.
  EXPECT_EQ(memory.Lock(90, 20, &data, 0), D3DERR_INVALIDCALL);
  // The offset is checked even when the size is 0.
  EXPECT_EQ(memory.Lock(101, 0, &data, 0), D3DERR_INVALIDCALL);
  ASSERT_EQ(memory.Lock(10, 20, &data, 0), D3D_OK);
  ASSERT_EQ(memory.Lock(50, 0, &data, 0), D3D_OK);  // size 0: to the end
  uint32_t offset = 0;
  uint32_t size = 0;
  EXPECT_FALSE(memory.Unlock(&offset, &size));  // still locked once
  // The last unlock reports one range spanning both locks: 10 to 30 and 50 to 100 give offset 10,
  // size 90, with the untouched gap included.
  EXPECT_TRUE(memory.Unlock(&offset, &size));
  EXPECT_EQ(offset, 10u);
  EXPECT_EQ(size, 90u);
  ASSERT_EQ(memory.Lock(0, 4, &data, D3DLOCK_READONLY), D3D_OK);
  // False means there is nothing to pass on, so a caller cannot tell a read-only lock from a
  // missing one by the result.
  EXPECT_FALSE(memory.Unlock(&offset, &size));  // nothing written
  EXPECT_FALSE(memory.Unlock(&offset, &size));  // not locked
}

// Textures and buffers start zeroed, whether their memory is small or a block
// the system hands out in whole pages; copies of a block keep its bytes.
TEST(MemoryResourcesTest, NewMemoryReadsZeroAndCopiesKeepTheirBytes) {
  NullTracker tracker;
  for (const uint32_t edge : {4u, 1024u}) {
    SCOPED_TRACE(edge);
    auto* texture = new MemoryTexture(&tracker, edge, edge, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, true);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* bytes = static_cast<const uint8_t*>(locked.pBits);
    // Widened before multiplying so the product is computed in size_t. Counting straight through
    // also relies on rows without padding.
    const size_t size = size_t{edge} * edge * 4;
    EXPECT_EQ(std::count(bytes, bytes + size, 0), static_cast<std::ptrdiff_t>(size));
    texture->UnlockRect(0);
    texture->Release();
  }
  BufferMemory buffer(300000);
  EXPECT_EQ(std::count(buffer.data(), buffer.data() + buffer.length(), 0), 300000);

  ZeroedBytes block(200000);
  // Marks 201 bytes, the last at 199400, with the values 1 to 201, so no value wraps and a shifted
  // or swapped part would show.
  for (size_t i = 0; i < block.size(); i += 997) block[i] = static_cast<uint8_t>(i / 997 + 1);
  ZeroedBytes same_size(200000);
  same_size = block;
  // Starts at another size, so assignment has to take over the length as well as the bytes.
  ZeroedBytes other_size(16);
  other_size = block;
  ZeroedBytes constructed(block);
  for (const ZeroedBytes* copy : {&same_size, &other_size, &constructed}) {
    ASSERT_EQ(copy->size(), block.size());
    EXPECT_TRUE(std::equal(block.data(), block.data() + block.size(), copy->data()));
  }
  block.Release();
  EXPECT_TRUE(block.empty());
  EXPECT_EQ(block.data(), nullptr);
}

}  // namespace
}  // namespace kwal::platform
