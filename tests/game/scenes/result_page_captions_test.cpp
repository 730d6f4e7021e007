// The result pages as the program draws them (headless and unpaced) on
// replayed keys: a clear time in the large digits reads minutes, then
// seconds; the word quiz's result names its result data and its weakest
// keys, says that the play met its pass line, and its key strip names the
// key that goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/scenes/scene_machine.h"
#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/record_clock.h"
#include "platform/gfx/screenshot.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// Two days after the demo profile's last use.
LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 16;
  time.hour = 23;
  return time;
}

// The strokes of a mark glyph in its 16 x 16 place (in the 640 x 480 screen's
// units): runs of columns that hold a light pixel in the place's top four
// rows, above where the digits beside it begin.
int StrokesIn(const platform::RgbaImage& image, float left, float top) {
  const float scale = static_cast<float>(image.width) / 640.0f;
  const auto x0 = static_cast<std::uint32_t>(left * scale);
  const auto x1 = static_cast<std::uint32_t>((left + 16.0f) * scale);
  const auto y0 = static_cast<std::uint32_t>(top * scale);
  const auto y1 = static_cast<std::uint32_t>((top + 4.0f) * scale);
  int strokes = 0;
  bool in_stroke = false;
  for (std::uint32_t x = x0; x < x1; ++x) {
    bool lit = false;
    for (std::uint32_t y = y0; y < y1 && !lit; ++y) {
      const std::uint32_t argb = image.At(x, y);
      lit = ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) > 200;
    }
    if (lit && !in_stroke) ++strokes;
    in_stroke = lit;
  }
  return strokes;
}

class ResultPageCaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
  }
  void TearDown() override {
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    SetSceneAfterBoot(-1);
    ClearGameVars();
    testing::EndArchiveSystem();
  }

  testing::WholeProgramRun program_;
};

// The first mission's result gives its clear time in the large digits: the
// minutes mark (one stroke) after the minutes, the seconds mark (two) after
// the seconds, as every smaller time reads.
TEST_F(ResultPageCaptionsTest, ALargeClearTimeReadsMinutesThenSeconds) {
  ASSERT_EQ(program_.Run({"--frames", "1000", "--stage", "36", "--replay",
                          testing::TestFixture("game/fixtures/mission_stage.replay"), "--screenshot",
                          program_.Shot(999, "mission_result_time")}),
            0)
      << program_.log();
  ASSERT_TRUE(program_.Logged("mission result: stage 36")) << program_.log();
  platform::RgbaImage picture;
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("mission_result_time").string(), &picture));
  // The time at (166, 117): the minutes mark 41 and the seconds mark 82 to
  // the right.
  EXPECT_EQ(StrokesIn(picture, 166 + 41, 117), 1);
  EXPECT_EQ(StrokesIn(picture, 166 + 82, 117), 2);
}

// The demo profile's first word quiz answered 10 of 10 inside its line: the
// panel shows the word ranks in one row of grade counts, the result data
// beside the names and units of its five rows, the weakest keys on their
// caps and the pass comment under the record; the graph page stands alone.
TEST_F(ResultPageCaptionsTest, TheWordQuizResultNamesItsNumbersAndSaysThePlayPassed) {
  testing::CopyDemoProfile(program_.user().path());
  ASSERT_EQ(program_.Run({"--scene", "26", "--frames", "4480", "--replay",
                          testing::TestFixture("game/fixtures/mode_then_story.replay"), "--screenshot",
                          program_.Shot(4300, "word_quiz_pass_banner"), "--screenshot",
                          program_.Shot(4430, "word_quiz_result_panel"), "--screenshot",
                          program_.Shot(4470, "word_quiz_result_graph")}),
            0)
      << program_.log();
  ASSERT_TRUE(program_.Logged("word quiz result: stage 53, value 19000 (best 19000), cleared, passed"))
      << program_.log();
  program_.ExpectShot("word_quiz_result_panel");
  program_.ExpectShot("word_quiz_result_graph");
  // Before the result, the pass banner's golden words stand across the
  // screen's middle.
  platform::RgbaImage banner;
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("word_quiz_pass_banner").string(), &banner));
  const std::optional<testing::ColourColumns> words = testing::FindColourColumns(banner, 0xFFE060, 8, 1000);
  ASSERT_TRUE(words.has_value()) << "the banner shows";
  EXPECT_NEAR(words->Middle(), 320.0, 16.0) << words->left << " to " << words->right;
}

}  // namespace
}  // namespace kwal
