// Every two-choice question of the game, as a player meets it: the program
// runs (headless and unpaced) on replayed keys to the question, a Down
// arrow is pressed, and the picture then shows which answer is chosen; a
// Return then gives that answer. The chosen answer is the one under the
// choice bar, whose bright yellow rim every question draws alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "app/shell/xb_application.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/record_clock.h"
#include "platform/gfx/screenshot.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

enum class Answer { kYes, kNo, kNone };

const char* Name(Answer answer) {
  switch (answer) {
    case Answer::kYes:
      return "yes";
    case Answer::kNo:
      return "no";
    default:
      return "none";
  }
}

// Where a question's answers stand on the 640 x 480 screen: the columns the
// answers take and the middle row of each.
struct AnswerPlaces {
  float left;
  float right;
  float yes_row;
  float no_row;
};

struct QuestionCase {
  const char* name;
  std::vector<std::string> start;  // the arguments that lead to the question
  const char* replay;              // under the game fixtures
  int frames;
  int before_down;  // a frame at which the question takes keys, before the Down
  int after_down;   // a frame after the Down, before the Return
  AnswerPlaces places;
  // Logged when the Return gave yes, and when it gave no.
  const char* yes_line;
  const char* no_line;
  int close_window_at = -1;  // the step at which the window's close button is pressed
};

void PrintTo(const QuestionCase& question, std::ostream* out) { *out << question.name; }

// A texel of the choice bar's rim: a strong yellow, at the bar's own
// brightness or a little under it.
bool RimTexel(std::uint32_t argb) {
  const int red = static_cast<int>(argb >> 16 & 0xFF);
  const int green = static_cast<int>(argb >> 8 & 0xFF);
  const int blue = static_cast<int>(argb & 0xFF);
  return red >= 180 && green >= 150 && blue <= 150 && red - blue >= 90;
}

// The answer whose band (half the gap between the answers around its row)
// holds most rim texels, if either holds a bar's worth.
Answer MarkedAnswer(const platform::RgbaImage& image, const AnswerPlaces& places) {
  const float scale = static_cast<float>(image.width) / 640.0f;
  const float half_gap = (places.no_row - places.yes_row) / 2.0f;
  std::array<int, 2> counts{};
  const std::array<float, 2> rows = {places.yes_row, places.no_row};
  for (int answer = 0; answer < 2; ++answer) {
    const auto top = static_cast<std::uint32_t>(std::max(0.0f, (rows[answer] - half_gap) * scale));
    const auto bottom = std::min(image.height, static_cast<std::uint32_t>((rows[answer] + half_gap) * scale));
    const auto left = static_cast<std::uint32_t>(places.left * scale);
    const auto right = std::min(image.width, static_cast<std::uint32_t>(places.right * scale));
    for (std::uint32_t y = top; y < bottom; ++y) {
      for (std::uint32_t x = left; x < right; ++x) counts[answer] += RimTexel(image.At(x, y)) ? 1 : 0;
    }
  }
  constexpr int kBarRim = 60;
  if (std::max(counts[0], counts[1]) < kBarRim) return Answer::kNone;
  return counts[0] > counts[1] ? Answer::kYes : Answer::kNo;
}

// A day after the demo profile's last use, as the advice walk has it.
LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  time.hour = 22;
  return time;
}

class YesNoMarkingTest : public ::testing::TestWithParam<QuestionCase> {
 protected:
  void SetUp() override {
    ClearGameVars();
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
    testing::CopyDemoProfile(program_.user().path());
  }
  void TearDown() override {
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    SetSceneAfterBoot(-1);
  }

  platform::RgbaImage Read(const std::string& name) {
    platform::RgbaImage image;
    EXPECT_TRUE(platform::ReadPng(program_.ShotPath(name).string(), &image)) << name;
    return image;
  }

  testing::WholeProgramRun program_;
};

TEST_P(YesNoMarkingTest, DownThenReturnGivesTheAnswerThePictureMarks) {
  const QuestionCase& question = GetParam();
  std::vector<std::string> arguments = question.start;
  for (const std::string& argument :
       {std::string("--frames"), std::to_string(question.frames), std::string("--replay"),
        testing::TestFixture(std::string("game/fixtures/") + question.replay), std::string("--screenshot"),
        program_.Shot(question.before_down, "before_down"), std::string("--screenshot"),
        program_.Shot(question.after_down, "after_down")}) {
    arguments.push_back(argument);
  }
  const int close_at = question.close_window_at;
  const int status = program_.Run(arguments, [close_at](std::uint64_t step) {
    if (close_at < 0 || step != static_cast<std::uint64_t>(close_at)) return;
    CXBApplication* app = GetApplication();
    ASSERT_NE(app, nullptr);
    app->window->PostClose();
  });
  ASSERT_EQ(status, 0) << program_.log();

  // The question marks an answer as soon as it takes keys, and the Down
  // leaves one marked.
  EXPECT_NE(MarkedAnswer(Read("before_down"), question.places), Answer::kNone)
      << "no answer marked before the Down";
  const Answer marked = MarkedAnswer(Read("after_down"), question.places);
  ASSERT_NE(marked, Answer::kNone) << "no answer marked after the Down";
  const bool gave_yes = program_.Logged(question.yes_line);
  const bool gave_no = program_.Logged(question.no_line);
  ASSERT_NE(gave_yes, gave_no) << "exactly one answer is given\n" << program_.log();
  EXPECT_EQ(gave_yes ? Answer::kYes : Answer::kNo, marked)
      << "the picture marked " << Name(marked) << "\n"
      << program_.log();
}

INSTANTIATE_TEST_SUITE_P(
    Questions, YesNoMarkingTest,
    ::testing::Values(
        // "このデータでゲームを開始します。よろしいですか？"
        QuestionCase{"ProfileSelection",
                     {"--scene", "22"},
                     "yes_no_profile_selection.replay",
                     140,
                     85,
                     96,
                     {260, 380, 316.5f, 340.5f},
                     "player selection: playing with slot 0 answered 0",
                     "player selection: playing with slot 0 answered 1"},
        // The navigator's "今すぐプレイしますか？"
        QuestionCase{"NavigatorAdvice",
                     {"--scene", "22"},
                     "yes_no_advice.replay",
                     900,
                     835,
                     845,
                     {260, 380, 272.5f, 296.5f},
                     "advice: the page answered 0",
                     "advice: the page answered 1"},
        // "画面解像度の変更を行ないますか？"
        QuestionCase{"ResolutionChange",
                     {},
                     "yes_no_resolution.replay",
                     1420,
                     1330,
                     1350,
                     {250, 370, 237.5f, 261.5f},
                     "options: the resolution question answered yes",
                     "options: the resolution question answered no"},
        // The pause menu's "ゲームを中断しますか？"
        QuestionCase{"PauseQuit",
                     {"--stage", "1"},
                     "yes_no_pause.replay",
                     440,
                     365,
                     380,
                     {260, 380, 252, 282},
                     "pause menu: the quit question answered yes",
                     "pause menu: the quit question answered no"},
        // The window's close button: "ゲームを終了します。よろしいですか？"
        QuestionCase{"QuitDialog",
                     {"--scene", "22"},
                     "yes_no_quit_dialog.replay",
                     320,
                     230,
                     270,
                     {276, 396, 249, 277},
                     "quit dialog: answered yes",
                     "quit dialog: answered no",
                     200}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kwal
