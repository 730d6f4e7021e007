// The keyboard and key-guide sheets: the keyboard pictures and key marks,
// the guide strips, and the key-caption panel that keeps the place of its
// first draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render2d/key_info_sheet.h"
#include "render2d/keyboard_sheet.h"
#include "render2d/sheet_fixture.h"
#include "render2d/sheet_requests.h"
#include "render2d/system_sheet.h"

namespace kwal::testing {
namespace {

// Runs the keyboard and key-guide sheets through acquire, draw and release, and compares the
// sprites recorded by the fixture's backend with fixed names, places, sizes and flags. Names and
// ExpectPlaced take a texture-name prefix, so the expectations hold just the part after it.
// Recorded sprites pile up until backend_.Clear(), which is why a test clears before it starts a
// new comparison. The last test also follows the texture request queue, which is shared with the
// other sheets.
constexpr const char* kKeyInfo = "kwal_spr_keyinfo_";
constexpr const char* kKeyboard = "kwal_spr_keybord_";

using KeyboardSheetsTest = SheetTest;

TEST_F(KeyboardSheetsTest, TheLegendsFollowTheShiftAndOnlySetZeroHasKeyMarks) {
  AcquireKeyboardSheet();
  DrawKeyboardBase(0, 300, 0.2f, 1.0f);
  DrawKeyboardRomaji(0, 300, 0.2f, 1.0f, 0);
  DrawKeyboardRomaji(0, 300, 0.2f, 1.0f, 1);
  DrawKeyboardKana(0, 300, 0.2f, 1.0f, 1);
  // Kana takes 1 for the shifted legend and 2 for the plain one, while romaji takes 1 and 0, so
  // the two arguments are not interchangeable.
  DrawKeyboardKana(0, 300, 0.2f, 1.0f, 2);
  EXPECT_EQ(Names(kKeyboard),
            (std::vector<std::string>{"bace", "romaji", "romaji_shift", "kana_shift", "kana"}));
  for (const DrawnSprite& s : sprites()) {
    EXPECT_EQ(s.flags, 5u);
    EXPECT_EQ(s.x, 0);
  }

  backend_.Clear();
  // Set 1, and mark 3 of set 0, must record nothing.
  DrawKeyboardKeyMark(1, 0, 100, 200, 0.1f, 1.0f, 1.0f);
  DrawKeyboardKeyMark(0, 3, 100, 200, 0.1f, 1.0f, 1.0f);
  EXPECT_TRUE(sprites().empty());
  // The last argument scales a mark of 45 by 38: 2.0 gives 90 by 76, with the place unchanged.
  DrawKeyboardKeyMark(0, 0, 100, 200, 0.1f, 1.0f, 2.0f);
  DrawKeyboardKeyMark(0, 1, 100, 200, 0.1f, 1.0f, 1.0f);
  DrawKeyboardKeyMark(0, 2, 100, 200, 0.1f, 0.5f, 1.0f);
  ExpectPlaced(
      kKeyboard,
      {{"bule_key", 100, 200, 90, 76}, {"red_key", 100, 200, 45, 38}, {"yellow_key", 100, 200, 45, 38}});
  for (const DrawnSprite& s : sprites()) {
    EXPECT_EQ(s.flags, 0x800Au);
    // 45 / 64 and 38 / 64: the part of the texture shown does not change with the scale.
    EXPECT_FLOAT_EQ(s.u1, 0.703125f);
    EXPECT_FLOAT_EQ(s.v1, 0.59375f);
  }
  // Alpha 0.5 gives 127.5 of 255, cut to 127, which is 0x7F.
  EXPECT_EQ(sprites()[2].argb, 0x7FFFFFFFu);
  ReleaseKeyboardSheet();
}

TEST_F(KeyboardSheetsTest, ThePanelKeepsThePlaceOfItsFirstDrawAndStacksItsTwoCaptions) {
  AcquireKeyInfoSheet();
  DrawKeyInfoPanel(400, 300, 1.0f, 0.1f);
  // Two captions: the short base 16 lower, the captions from 20 below the place.
  ExpectPlaced(kKeyInfo, {{"keyinfobase_s", 400, 316, 256, 64},
                          {"ent_decision", 402, 320, 256, 32},
                          {"esc_back", 402, 336, 256, 32}});
  for (const DrawnSprite& s : sprites()) EXPECT_EQ(s.argb, 0xFFFFFFFFu);

  backend_.Clear();
  // The new place 10, 20 is ignored, but the new alpha still takes effect.
  DrawKeyInfoPanel(10, 20, 0.5f, 0.1f);
  ExpectPlaced(kKeyInfo, {{"keyinfobase_s", 400, 316, 256, 64},
                          {"ent_decision", 402, 320, 256, 32},
                          {"esc_back", 402, 336, 256, 32}});
  EXPECT_EQ(sprites()[1].argb, 0x7FFFFFFFu);
  ReleaseKeyInfoSheet();
}

TEST_F(KeyboardSheetsTest, StripsDrawOnlyWhileLoadedAndNeverLoadThemselves) {
  // This has to run before the acquire, while the sheet is still empty.
  DrawKeyInfoBar(0, 1.0f, 0, 448);
  EXPECT_TRUE(sprites().empty());
  EXPECT_EQ(KeyInfoSheet().loaded_count(), 0);

  AcquireKeyInfoSheet();
  EXPECT_EQ(KeyInfoSheet().loaded_count(), kKeyInfoSheetRows);
  DrawKeyInfoBar(20, 0.5f, 0, 448);
  ExpectPlaced(kKeyInfo, {{"off_02", 0, 448, 1024, 32}});
  EXPECT_EQ(sprites()[0].depth, kKeyInfoBarDepth);
  EXPECT_EQ(sprites()[0].flags, 5u);
  ReleaseKeyInfoSheet();
}

TEST_F(KeyboardSheetsTest, AWarmedStripStaysThroughTheLoadAndTheUnloadDropsEveryPendingRequest) {
  RequestKeyInfoTexture();
  // A second request for a texture already waiting adds no entry to the queue.
  RequestKeyInfoTexture();
  EXPECT_EQ(PendingTextureRequestCount(), 1u);
  ServiceTextureRequests();
  KzTexture* warmed = KeyInfoSheet().Slot(3);
  ASSERT_NE(warmed, nullptr);
  RequestKeyInfoTexture();
  EXPECT_EQ(PendingTextureRequestCount(), 0u);

  AcquireKeyInfoSheet();
  // The same pointer with a count of 1 shows that the acquire kept the warmed texture and took no
  // second reference.
  EXPECT_EQ(KeyInfoSheet().Slot(3), warmed);
  EXPECT_EQ(warmed->reference_count, 1);
  // Another sheet's request goes with the unload.
  SystemSheet().Request(8);
  ReleaseKeyInfoSheet();
  EXPECT_EQ(PendingTextureRequestCount(), 0u);
  EXPECT_EQ(KeyInfoSheet().loaded_count(), 0);
}

}  // namespace
}  // namespace kwal::testing
