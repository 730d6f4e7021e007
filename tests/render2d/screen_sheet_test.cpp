/*
 * Checks how a sheet counts its references, when it loads and unloads its textures, and how it
 * carries companion sheets along. The system and word box sheets share the mask as companion, so
 * its count shows the acquires of both; small local tables cover the load policies. An acquire
 * opens the use of a sheet, drawing fills the slots of a lazy one, and the last release empties
 * them. Results are read from the slots, the counts, the texture records and the sprites recorded
 * by the fixture.
 */
#include "render2d/screen_sheet.h"

#include <gtest/gtest.h>

#include "engine/unusable_data_files.h"
#include "render2d/sheet_fixture.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"
#include "render2d/wordbox_sheet.h"

namespace kwal::testing {
namespace {

using ScreenSheetTest = SheetTest;

TEST_F(ScreenSheetTest, TwoAcquiresAndTwoReleasesLoadOnceAndUnloadOnceButCountTheMaskEachTime) {
  AcquireSystemSheet();
  EXPECT_EQ(SystemMaskSheet().reference_count(), 1);
  EXPECT_NE(SystemMaskTexture(), nullptr);
  DrawSystemSelectBar(320, 240, 0.5f, 1.0f);
  // The system sheet loads lazily: after the acquire and one drawing, only the select bar's row is
  // filled.
  ASSERT_EQ(SystemSheet().loaded_count(), 1);
  KzTexture* bar = SystemSheet().Slot(8);

  AcquireSystemSheet();
  EXPECT_EQ(SystemSheet().reference_count(), 2);
  EXPECT_EQ(SystemMaskSheet().reference_count(), 2);
  // The second acquire did not load again: the drawn texture is still there.
  EXPECT_EQ(SystemSheet().Slot(8), bar);
  // A count of 1 shows that the second acquire took no further reference on the texture itself.
  EXPECT_EQ(bar->reference_count, 1);

  // The first of the two releases only lowers the counts; the texture stays loaded until the
  // second.
  ReleaseSystemSheet();
  EXPECT_EQ(SystemSheet().loaded_count(), 1);
  EXPECT_EQ(SystemMaskSheet().reference_count(), 1);
  ReleaseSystemSheet();
  EXPECT_EQ(SystemSheet().reference_count(), 0);
  EXPECT_EQ(SystemSheet().loaded_count(), 0);
  EXPECT_EQ(SystemMaskSheet().reference_count(), 0);
  EXPECT_EQ(SystemMaskTexture(), nullptr);
  EXPECT_TRUE(TextureRecords().empty());
}

// The mask is acquired directly, so the system sheet is at zero when it is released. Its own count
// stays there, yet the release is still passed on to the mask, whose count goes from 1 to 0 and
// then stays at zero as well.
TEST_F(ScreenSheetTest, AReleaseWithoutAnAcquireStaysAtZeroAndStillReleasesTheMaskOnce) {
  AcquireSystemMask();
  ReleaseSystemSheet();
  EXPECT_EQ(SystemSheet().reference_count(), 0);
  EXPECT_EQ(SystemMaskSheet().reference_count(), 0);
  ReleaseSystemSheet();
  EXPECT_EQ(SystemMaskSheet().reference_count(), 0);
}

TEST_F(ScreenSheetTest, TheWordBoxSheetTakesTheMaskAsItsCompanion) {
  AcquireWordboxSheet();
  AcquireSystemSheet();
  EXPECT_EQ(SystemMaskSheet().reference_count(), 2);
  ReleaseWordboxSheet();
  EXPECT_EQ(SystemMaskSheet().reference_count(), 1);
  EXPECT_NE(SystemMaskTexture(), nullptr);
  ReleaseSystemSheet();
  EXPECT_EQ(SystemMaskTexture(), nullptr);
}

TEST_F(ScreenSheetTest, CompanionSheetsAreAcquiredFirstAndReleasedAfter) {
  // The lambdas below capture nothing, so they reach the inner sheet through this static pointer,
  // which must be set before the outer sheet is acquired.
  static ScreenSheet* companion = nullptr;
  static constexpr SheetRow kRows[] = {{kSystemSheetArchive, "kwal_spr_system_loading.dds"}};
  ScreenSheet inner(kRows, {.policy = SheetLoadPolicy::kEager});
  companion = &inner;
  ScreenSheet outer(kRows, {.policy = SheetLoadPolicy::kLazy,
                            .acquire_companions = [] { companion->Acquire(); },
                            .release_companions = [] { companion->Release(); }});
  outer.Acquire();
  EXPECT_EQ(inner.reference_count(), 1);
  EXPECT_EQ(inner.loaded_count(), 1);
  // Companions are acquired on every acquire, not only on the first, so the inner count follows
  // the outer one to 2 and back.
  outer.Acquire();
  EXPECT_EQ(inner.reference_count(), 2);
  outer.Release();
  outer.Release();
  EXPECT_EQ(outer.reference_count(), 0);
  EXPECT_EQ(inner.reference_count(), 0);
  EXPECT_EQ(inner.loaded_count(), 0);
}

TEST_F(ScreenSheetTest, AnEagerLoadStopsAtTheFirstMissingRowButTheSheetCountsAsAcquired) {
  UseEmptyDataFolder();
  // The archive lacks b.dds, the middle row of the table.
  WriteArchive("fs2\\kwal_spr_test.zip", {{"a.dds"}, {"c.dds"}});
  static constexpr SheetRow kRows[] = {
      {"fs2\\kwal_spr_test.zip", "a.dds"},
      {"fs2\\kwal_spr_test.zip", "b.dds"},
      {"fs2\\kwal_spr_test.zip", "c.dds"},
  };
  ScreenSheet sheet(kRows, {.policy = SheetLoadPolicy::kEager});
  sheet.Acquire();
  EXPECT_EQ(sheet.reference_count(), 1);
  EXPECT_NE(sheet.Slot(0), nullptr);
  EXPECT_EQ(sheet.Slot(1), nullptr);
  // c.dds is in the archive, but the load ended at row 1 and never reached it.
  EXPECT_EQ(sheet.Slot(2), nullptr);
  // Loading again reports the same missing row; the acquire itself had only counted the reference.
  EXPECT_FALSE(sheet.Load());
  sheet.Release();
  EXPECT_TRUE(TextureRecords().empty());
}

TEST_F(ScreenSheetTest, AnEagerLoadThatSkipsFilledRowsKeepsThem) {
  static constexpr SheetRow kRows[] = {
      {kSystemSheetArchive, "kwal_spr_system_loading.dds"},
      {kSystemSheetArchive, "kwal_spr_system_offline.dds"},
  };
  ScreenSheet sheet(kRows, {.policy = SheetLoadPolicy::kEagerSkipFilled});
  // Fills row 0 before the acquire, so the eager load meets one filled and one empty slot.
  ASSERT_TRUE(sheet.LoadRow(0));
  KzTexture* first = sheet.Slot(0);
  sheet.Acquire();
  EXPECT_EQ(sheet.Slot(0), first);
  // A second load of the row would have replaced the texture or raised this count.
  EXPECT_EQ(first->reference_count, 1);
  EXPECT_NE(sheet.Slot(1), nullptr);
  sheet.Release();
}

TEST_F(ScreenSheetTest, AMissingArchiveLeavesTheSlotsEmptyAndDrawsNothing) {
  UseEmptyDataFolder();
  AcquireSystemSheet();
  DrawSystemConfirmWindow(320, 240, 0.5f, 1.0f);
  DrawSystemShadeRect(0, 0, 0.5f, 640, 480, 0.5f);
  EXPECT_TRUE(sprites().empty());
  EXPECT_EQ(SystemSheet().loaded_count(), 0);
  ReleaseSystemSheet();
}

TEST_F(ScreenSheetTest, AMissingMemberSkipsOnlyItsPieceAndIsNotOpenedAgainOnTheNextDraw) {
  // The fixture's destructor does not call this, so the test does so at both ends to keep its
  // failed read apart from other tests.
  ForgetUnusableDataFiles();
  UseEmptyDataFolder();
  // The confirm window draws three pieces, and the middle one, sureyes_e, is left out here.
  WriteArchive(kSystemSheetArchive, {{"kwal_spr_system_surewaku.dds"}, {"kwal_spr_system_sureno_e.dds"}});
  AcquireSystemSheet();
  DrawSystemConfirmWindow(320, 240, 0.5f, 1.0f);
  ASSERT_EQ(sprites().size(), 2u);
  EXPECT_EQ(sprites()[0].texture, "kwal_spr_system_surewaku.dds");
  EXPECT_EQ(sprites()[1].texture, "kwal_spr_system_sureno_e.dds");
  EXPECT_TRUE(HasAnyReadFailed());

  // The failure has already ended the run: the member is not looked for in
  // the archive again every frame.
  WriteArchive(kSystemSheetArchive, {{"kwal_spr_system_surewaku.dds"},
                                     {"kwal_spr_system_sureyes_e.dds"},
                                     {"kwal_spr_system_sureno_e.dds"}});
  backend_.Clear();
  DrawSystemConfirmWindow(320, 240, 0.5f, 1.0f);
  // The member is in the archive now, but the piece is still skipped.
  EXPECT_EQ(sprites().size(), 2u);
  ReleaseSystemSheet();
  ForgetUnusableDataFiles();
}

// Drawing without an acquire fills slot 5. The first acquire must release that texture as it
// empties the slot, or its record would remain after the sheet is released.
TEST_F(ScreenSheetTest, ATextureDrawnBeforeTheFirstAcquireIsGivenBackNotLost) {
  DrawSystemOfflineMark(10, 10, 0.5f, 1.0f);
  KzTexture* early = SystemSheet().Slot(5);
  ASSERT_NE(early, nullptr);
  AcquireSystemSheet();
  EXPECT_EQ(SystemSheet().Slot(5), nullptr);
  ReleaseSystemSheet();
  // Only records still referenced would remain.
  EXPECT_TRUE(TextureRecords().empty());
}

TEST_F(ScreenSheetTest, RowsOutsideTheTableAreNeverLoaded) {
  EXPECT_EQ(SystemSheet().Row(-1), nullptr);
  // kSystemSheetRows is one past the last valid row.
  EXPECT_EQ(SystemSheet().Row(kSystemSheetRows), nullptr);
  EXPECT_FALSE(SystemSheet().LoadRow(kSystemSheetRows));
}

}  // namespace
}  // namespace kwal::testing
