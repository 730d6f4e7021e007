/*
 * Checks the queue of texture requests, where an entry is known by the address of the slot it will
 * fill. Asking only queues; a service call then handles up to ten entries and takes them off the
 * queue, whether or not the load worked. The last test covers sheets, where unloading one that has
 * a request entry empties the whole queue.
 */
#include "render2d/sheet_requests.h"

#include <gtest/gtest.h>

#include <array>

#include "render2d/screen_sheet.h"
#include "render2d/sheet_fixture.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"

namespace kwal::testing {
namespace {

using SheetRequestsTest = SheetTest;

TEST_F(SheetRequestsTest, ASlotIsRequestedOnceAndAFilledOrNullSlotNotAtAll) {
  std::array<KzTexture*, 2> slots{};
  RequestSheetTexture(kSystemSheetArchive, &slots[0], kSystemMaskTexture);
  RequestSheetTexture(kSystemSheetArchive, &slots[0], "kwal_spr_system_paselect.dds");
  EXPECT_EQ(PendingTextureRequestCount(), 1u);
  RequestSheetTexture(kSystemSheetArchive, nullptr, kSystemMaskTexture);
  EXPECT_EQ(PendingTextureRequestCount(), 1u);

  ServiceTextureRequests();
  ASSERT_NE(slots[0], nullptr);
  // The first request stands: the second one for the slot was not taken.
  EXPECT_EQ(slots[0]->name, kSystemMaskTexture);
  RequestSheetTexture(kSystemSheetArchive, &slots[0], kSystemMaskTexture);
  EXPECT_EQ(PendingTextureRequestCount(), 0u);
  // The slot is a plain local with no sheet behind it, so the test has to release the texture
  // itself.
  KzTextureRelease(slots[0]);
}

TEST_F(SheetRequestsTest, TwelveRequestsAreServedTenThenTwoInSlotAddressOrder) {
  std::array<KzTexture*, 12> slots{};
  // Asked for in reverse: the service still goes by slot address.
  for (int i = 11; i >= 0; --i) {
    RequestSheetTexture(kSystemSheetArchive, &slots[static_cast<size_t>(i)], kSystemSheetTextures[i]);
  }
  ASSERT_EQ(PendingTextureRequestCount(), 12u);

  ServiceTextureRequests();
  EXPECT_EQ(PendingTextureRequestCount(), 2u);
  // Had the order of asking counted, slots 0 and 1 would be the empty ones instead of 10 and 11.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(slots[static_cast<size_t>(i)] != nullptr, i < 10) << i;

  ServiceTextureRequests();
  EXPECT_EQ(PendingTextureRequestCount(), 0u);
  for (int i = 0; i < 12; ++i) {
    ASSERT_NE(slots[static_cast<size_t>(i)], nullptr) << i;
    EXPECT_EQ(slots[static_cast<size_t>(i)]->name, kSystemSheetTextures[i]);
    KzTextureRelease(slots[static_cast<size_t>(i)]);
  }
}

TEST_F(SheetRequestsTest, AFailedLoadIsDroppedAndCanBeRequestedAgain) {
  KzTexture* slot = nullptr;
  RequestSheetTexture("fs2\\kwal_spr_nothing.zip", &slot, "kwal_spr_nothing.dds");
  ServiceTextureRequests();
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(PendingTextureRequestCount(), 0u);
  RequestSheetTexture("fs2\\kwal_spr_nothing.zip", &slot, "kwal_spr_nothing.dds");
  EXPECT_EQ(PendingTextureRequestCount(), 1u);
}

TEST_F(SheetRequestsTest, ASlotFilledMeanwhileIsLeftAlone) {
  KzTexture* slot = nullptr;
  RequestSheetTexture(kSystemSheetArchive, &slot, kSystemMaskTexture);
  KzTexture placeholder;
  // This texture lives on the stack and fills the slot before the service runs, so the service
  // must neither replace nor release it.
  slot = &placeholder;
  ServiceTextureRequests();
  EXPECT_EQ(slot, &placeholder);
  EXPECT_EQ(PendingTextureRequestCount(), 0u);
}

TEST_F(SheetRequestsTest, UnloadingASheetWithARequestEntryDropsEveryonesRequests) {
  static constexpr SheetRow kRows[] = {{kSystemSheetArchive, "kwal_spr_system_loading.dds"}};
  ScreenSheet warmed(kRows, {.policy = SheetLoadPolicy::kLazy, .has_request_entry = true});
  ScreenSheet other(kRows, {.policy = SheetLoadPolicy::kLazy});
  warmed.Acquire();
  other.Acquire();
  warmed.Request(0);
  other.Request(0);
  // Both rows name the same texture, but each sheet has its own slot, so they count as two
  // requests.
  EXPECT_EQ(PendingTextureRequestCount(), 2u);

  // A sheet without the entry keeps the queue as it is.
  other.Unload();
  EXPECT_EQ(PendingTextureRequestCount(), 2u);
  // The sheet's only acquisition ends here, so it unloads and takes the other sheet's request with
  // it.
  warmed.Release();
  EXPECT_EQ(PendingTextureRequestCount(), 0u);
  // The other sheet's row loads again on its next draw.
  EXPECT_NE(other.Row(0), nullptr);
  other.Release();
}

}  // namespace
}  // namespace kwal::testing
