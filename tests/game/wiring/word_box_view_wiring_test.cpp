// What the game modes show the word-box manager as the program runs them:
// the odd-one-out drill's answer gauge colours its targets' boxes, and the
// tutorial's hide flag takes the demonstration's boxes off the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/sound/sound_fixture.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "platform/gfx/screenshot.h"
#include "stage/stage_flag_bytes.h"
#include "support/whole_program_run.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

constexpr std::uint32_t kBoxBlue = 0xff0000ffu;
constexpr std::uint32_t kBoxYellow = 0xffffff00u;
constexpr std::uint32_t kBoxRed = 0xffff0000u;

// Whether every shown box of a target has `colour` as the colour it turns to.
bool EveryTargetBoxTurns(std::uint32_t colour) {
  int boxes = 0;
  for (int n = 0; n < GetWordBoxCount(); ++n) {
    const SingleWordBoxClass* box = GetWordBoxAt(n);
    if (box == nullptr || box->owner == nullptr || box->visible == 0) continue;
    if (box->target_colour != colour) return false;
    ++boxes;
  }
  return boxes > 0;
}

// Pixels of the boxes' pure blue frame, which nothing else on the
// demonstration's picture has.
int BoxFramePixels(const platform::RgbaImage& image) {
  int count = 0;
  for (std::size_t at = 0; at + 3 < image.pixels.size(); at += 4) {
    if (image.pixels[at] < 40 && image.pixels[at + 1] < 40 && image.pixels[at + 2] > 200) ++count;
  }
  return count;
}

class WordBoxViewWiringTest : public ::testing::Test {
 protected:
  void TearDown() override { testing::EndArchiveSystem(); }
  testing::WholeProgramRun program_;
};

// Left untyped, the first round's gauge runs down from five seconds: its
// targets' boxes are blue while more than four seconds are left, yellow
// between three and two, and red in the last second, however near the
// targets stand; the view answers the gauge's frames while the drill runs.
TEST_F(WordBoxViewWiringTest, TheOddOneOutBoxesTakeTheColoursOfTheDrillsAnswerTime) {
  bool view_follows_gauge = true;
  bool gauge_ran = false;
  bool blue = false;
  bool yellow = false;
  bool red = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    const DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
    if (mode == nullptr) return;
    const int frames_left = mode->gauge.frames_left;
    if (GetWordBoxStageView().DrillAnswerFramesLeft() != frames_left) view_follows_gauge = false;
    if (mode->gauge.active == 0) return;
    gauge_ran = true;
    // A frame's margin either side of each band: the boxes may take their
    // colour before or after the gauge steps in a frame.
    if (frames_left > 245) blue = blue || EveryTargetBoxTurns(kBoxBlue);
    if (frames_left > 125 && frames_left < 175) yellow = yellow || EveryTargetBoxTurns(kBoxYellow);
    if (frames_left < 55) red = red || EveryTargetBoxTurns(kBoxRed);
  };
  ASSERT_EQ(program_.Run({"--stage", "28", "--frames", "700"}, observer), 0) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  EXPECT_TRUE(gauge_ran) << program_.log();
  EXPECT_TRUE(view_follows_gauge);
  EXPECT_TRUE(blue);
  EXPECT_TRUE(yellow);
  EXPECT_TRUE(red);
}

// Raised for one frame while the timeline's second picture is up, the hide
// flag leaves that frame without word boxes; lowered, they come back.
TEST_F(WordBoxViewWiringTest, TheTutorialsHideFlagTakesTheDemonstrationsBoxesOffThePicture) {
  bool view_saw_flag = false;
  const FrameStepObserver observer = [&](std::uint64_t step) {
    if (step == 699) GetStageFlagBytes()[kStageFlagHideWordBoxes] = 1;
    if (step == 700) {
      view_saw_flag = GetWordBoxStageView().TutorialHidesWordBoxes();
      GetStageFlagBytes()[kStageFlagHideWordBoxes] = 0;
    }
  };
  ASSERT_EQ(program_.Run({"--frames", "703", "--scene", "6", "--screenshot", program_.Shot(700, "hidden"),
                          "--screenshot", program_.Shot(702, "shown")},
                         observer),
            0)
      << program_.log();
  EXPECT_TRUE(view_saw_flag);
  platform::RgbaImage hidden;
  platform::RgbaImage shown;
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("hidden").string(), &hidden));
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("shown").string(), &shown));
  EXPECT_LT(BoxFramePixels(hidden), 10);
  EXPECT_GT(BoxFramePixels(shown), 200);
}

}  // namespace
}  // namespace kwal
