// The quit dialog as the player sees it: the dialog's step draws its frame
// and the pulsing cursor bar from the demo pause archive on the real OpenGL
// device (headless), at the two back-buffer sizes a new installation meets.
// The frame carries the question and the answers, and stays on the screen.
// KWAL_UPDATE_GOLDENS=1 rewrites the pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/pause/pause_state.h"
#include "app/pause/pause_textures.h"
#include "game/pause/quit_dialog.h"
#include "platform/game_path.h"
#include "platform/gfx/screenshot.h"
#include "render3d/render_core.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"

namespace kwal {
namespace {

constexpr uint32_t kBackground = 0xFF506070;

struct DialogCase {
  uint32_t width;
  uint32_t height;
  int cursor;
  std::uint32_t pulse;
  const char* golden;
};

// Test names show the golden's name, not the case's bytes.
void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.golden; }

class QuitDialogScreenshotTest : public ::testing::TestWithParam<DialogCase> {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    previous_data_folder_ = platform::GetDataFolder();
    platform::SetDataFolder(KWAL_TEST_DATA_DIR);
    LoadPauseTextures();
  }
  void TearDown() override {
    ReleasePauseTextures();
    GetPauseBlock() = PauseBlock{};
    platform::SetDataFolder(previous_data_folder_);
    screen_.Stop();
  }

  // Whether anything but the background shows in column x.
  static bool PaintedInColumn(const platform::RgbaImage& image, uint32_t x) {
    for (uint32_t y = 0; y < image.height; ++y) {
      if (image.At(x, y) != kBackground) return true;
    }
    return false;
  }

  testing::Headless2DScreen screen_{GetParam().width, GetParam().height};
  std::filesystem::path previous_data_folder_;
};

TEST_P(QuitDialogScreenshotTest, TheDialogAsksInJapaneseInsideTheScreen) {
  const DialogCase& dialog = GetParam();
  EnterQuitDialog();
  PauseBlock& pause = GetPauseBlock();
  pause.quit_dialog_cursor = dialog.cursor;
  pause.quit_dialog_pulse = dialog.pulse;
  testing::Headless2DScreen::BeginPass(kBackground);
  StepQuitDialog();
  ASSERT_TRUE(KzEndScene());
  platform::RgbaImage image;
  ASSERT_TRUE(platform::CaptureBackBuffer(screen_.device(), &image));
  ASSERT_EQ(image.width, dialog.width);

  // The panel is drawn, and ends before the screen's right edge.
  EXPECT_TRUE(PaintedInColumn(image, image.width / 2));
  EXPECT_FALSE(PaintedInColumn(image, image.width - 1));
  testing::ExpectMatchesGolden(image, "game", dialog.golden, 8, 64);
}

INSTANTIATE_TEST_SUITE_P(BackBufferSizes, QuitDialogScreenshotTest,
                         ::testing::Values(DialogCase{640, 480, kAnswerNo, 0, "quit_dialog_640x480_on_no"},
                                           DialogCase{800, 600, kAnswerYes, 16,
                                                      "quit_dialog_800x600_on_yes"}),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace kwal
