// The 2D artwork of the demo data drawn on the real OpenGL device
// (headless) and compared with committed golden pictures: sprites of the
// boot and common banks (loaded through the sprite archives) put whole, cut
// into parts, scaled and faded; a word box with its frame from the word-box
// sheet; and the combo, speed and zombie-count digits of the game sheet.
// KWAL_UPDATE_GOLDENS=1 rewrites the pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "app/loading/archive_files.h"
#include "engine/load_queue.h"
#include "engine/load_queue_categories.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/screen_scale.h"
#include "gamestate/game_record.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "platform/gfx/gl_system.h"
#include "render2d/game_sheet.h"
#include "render2d/sprite_bank_access.h"
#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_banks.h"
#include "render2d/sprite_put.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/draw_list.h"
#include "render3d/quad_vertices.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kWidth = testing::Headless2DScreen::kWidth;
constexpr uint32_t kHeight = testing::Headless2DScreen::kHeight;
constexpr uint32_t kBackground = 0xFF182838;
constexpr int kBootPanelSprite = 0;
constexpr int kFirstDigitSprite = 64;
constexpr int kPressStartSprite = 89;

class SpriteAndSheetScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    previous_data_folder_ = GetDataFolder();
    SetDataFolder(KWAL_TEST_DATA_DIR);
    previous_language_ = GetUserData().texture_language;
    GetUserData().texture_language = 0;
  }
  void TearDown() override {
    ReleaseWordboxSheet();
    UnloadWordboxSheet();
    DropGameSheet();
    UnloadGameSheet();
    ShutdownSpriteBank();
    ADXT_Finish();
    ResetArchiveGlobals();
    ClearArchiveReadError();
    GetUserData().texture_language = previous_language_;
    SetDataFolder(previous_data_folder_);
    screen_.Stop();
  }

  // The sprite archives registered and the bank's textures created, stepping
  // its load job as the load queue would.
  static void LoadSpriteBank(std::int32_t bank) {
    const LoadJob request{kLoadKindLoad, bank};
    std::int32_t answer = kLoadResultInProgress;
    for (int call = 0; call < 100000 && answer == kLoadResultInProgress; ++call) {
      ADXT_ExecServer();
      answer = StepSpriteGroupLoad(request);
      if (answer == kLoadResultInProgress) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ASSERT_EQ(answer, kLoadResultFinished) << bank;
    ASSERT_TRUE(IsSpriteBankLoaded(bank)) << bank;
    // The zip image the textures came from is given back whole.
    EXPECT_EQ(SpriteBank(bank).raw.capacity(), 0u) << bank;
  }
  void LoadSpriteBanks() {
    ADXPC_SetupFileSystem(kDataRoot);
    ASSERT_TRUE(LoadPartitionAndWait(kSpritePartition.archive, kSpritePartition.id, sprite_work_));
    ASSERT_TRUE(LoadPartitionAndWait(kSpriteTablePartition.archive, kSpriteTablePartition.id, table_work_));
    SetSpriteBankServices({});
    ResetSpriteBank();
    LoadSpriteBank(kSpriteBankComn0);
    LoadSpriteBank(kSpriteBankCommon);
  }

  static void BeginPass() { testing::Headless2DScreen::BeginPass(kBackground); }
  // Ends the pass (which draws the queued sprites) and reads the picture.
  void EndPassAndCapture(RgbaImage* image) {
    ASSERT_TRUE(KzEndScene());
    ASSERT_TRUE(CaptureBackBuffer(screen_.device(), image));
    ASSERT_EQ(image->width, kWidth);
    EXPECT_EQ(image->At(2, 2), kBackground);
  }
  // Pixels that differ from the background inside a rectangle.
  static int PaintedPixels(const RgbaImage& image, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    int painted = 0;
    for (uint32_t y = y0; y < y1; ++y) {
      for (uint32_t x = x0; x < x1; ++x) painted += image.At(x, y) != kBackground ? 1 : 0;
    }
    return painted;
  }

  testing::Headless2DScreen screen_;
  std::filesystem::path previous_data_folder_;
  std::uint8_t previous_language_ = 0;
  alignas(8) std::uint8_t sprite_work_[kSpritePartition.work_bytes] = {};
  alignas(8) std::uint8_t table_work_[kSpriteTablePartition.work_bytes] = {};
};

TEST_F(SpriteAndSheetScreenshotTest, BankSpritesInPartsScaledAndFaded) {
  LoadSpriteBanks();
  BeginPass();
  // The six-part boot panel at its size, at twice its size from the centre,
  // and half faded; the two-part prompt queued.
  PutSprite(1, kAnchorTopLeft, kBootPanelSprite, 40, 40, 1.0f, 1.0f, 1.0f, 1.0f);
  PutSprite(1, kAnchorCentre, kBootPanelSprite, 400, 64, 1.0f, 2.0f, 2.0f, 1.0f);
  PutSprite(1, kAnchorTopLeft, kBootPanelSprite, 40, 100, 1.0f, 1.0f, 1.0f, 0.5f);
  PutSprite(0, kAnchorTopLeft, kPressStartSprite, 40, 160, 1.0f, 1.0f, 1.0f, 1.0f);
  // The ten digits in a row, then three at three times their size.
  for (int digit = 0; digit < 10; ++digit) {
    PutSprite(1, kAnchorTopLeft, kFirstDigitSprite + digit, 40.0f + 18.0f * digit, 240, 1.0f, 1.0f, 1.0f,
              1.0f);
  }
  for (int digit = 0; digit < 3; ++digit) {
    PutSprite(1, kAnchorTopLeft, kFirstDigitSprite + 7 + digit, 40.0f + 52.0f * digit, 300, 1.0f, 3.0f, 3.0f,
              1.0f);
  }
  RgbaImage image;
  EndPassAndCapture(&image);
  EXPECT_GT(PaintedPixels(image, 40, 40, 192, 64), 152 * 24 / 2);
  EXPECT_GT(PaintedPixels(image, 40, 160, 200, 176), 160 * 16 / 2);
  testing::ExpectMatchesGolden(image, "app", "bank_sprites_in_parts_scaled_and_faded", 8, 64);
}

TEST_F(SpriteAndSheetScreenshotTest, AWordBoxWithItsFrame) {
  AcquireWordboxSheet();
  BeginPass();
  DrawWordboxBox(120, 160, 400, 64, 0xFFFFFFFF);
  DrawWordboxWordFrame(120, 160, 400, 64, 0xFFFFFFFF, 0);
  DrawWordboxBox(200, 280, 160, 40, 0xC080C0FF);
  DrawWordboxWordFrame(200, 280, 160, 40, 0xFFFFC040, 0);
  RgbaImage image;
  EndPassAndCapture(&image);
  EXPECT_GT(PaintedPixels(image, 120, 160, 520, 224), 400 * 64 / 2);
  testing::ExpectMatchesGolden(image, "app", "a_word_box_with_its_frame", 8, 64);
}

TEST_F(SpriteAndSheetScreenshotTest, GameHudDigits) {
  AcquireGameSheet();
  BeginPass();
  DrawGameCombo(123, 480, 120, 1.0f);
  DrawGameSpeed(87, 80, 360, 1.0f, 1.0f, 1.0f, 0xFFFFFFFF);
  DrawGameZombieCount(0, 42);
  RgbaImage image;
  EndPassAndCapture(&image);
  EXPECT_GT(PaintedPixels(image, 0, 0, kWidth, kHeight), 1000);
  testing::ExpectMatchesGolden(image, "app", "game_hud_digits", 8, 64);
}

}  // namespace
}  // namespace kwal
