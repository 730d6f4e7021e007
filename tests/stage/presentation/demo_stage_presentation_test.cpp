// The demo's first stage opening, run as the program runs it (headless and
// unpaced): the picture fades in from white while the chapter title is
// written in, the title's bar opens around it, and a haze settles in the
// corridor and closes in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/fog/fog_control.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

struct FogSample {
  int frame;
  FogRecord fog;
};

TEST(DemoStageOpeningTest, FadesInShowsTheChapterTitleAndClosesInTheHaze) {
  testing::WholeProgramRun program;
  // The fog as each frame step ends.
  std::vector<FogSample> fog;
  int frame = 0;
  const FrameStepObserver observer = [&](std::uint64_t) { fog.push_back({frame++, GetFog()}); };
  const std::vector<std::pair<int, std::string>> pictures = {{25, "stage_opening_fading_in"},
                                                             {51, "stage_opening_chapter_title"}};
  std::vector<std::string> arguments = {"--stage", "1", "--frames", "160"};
  for (const auto& [at, name] : pictures) {
    arguments.push_back("--screenshot");
    arguments.push_back(program.Shot(at, name));
  }
  const int status = program.Run(arguments, observer);
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;

  for (const auto& [at, name] : pictures) program.ExpectShot(name, 8, 200, "stage");

  // The haze: set at once from the script's block, then its end closes in
  // from 400 towards 160 by 0.8 a frame.
  ASSERT_FALSE(fog.empty());
  const FogRecord& last = fog.back().fog;
  EXPECT_EQ(last.start, 20.0f);
  EXPECT_EQ(last.red, 70);
  EXPECT_EQ(last.green, 80);
  EXPECT_EQ(last.blue, 100);
  EXPECT_LT(last.end, 400.0f);
  EXPECT_GT(last.end, 160.0f);
  int set_at = -1;
  for (const FogSample& sample : fog) {
    if (sample.fog.start == 20.0f) {
      set_at = sample.frame;
      break;
    }
  }
  ASSERT_GE(set_at, 0);
  const float frames_since = static_cast<float>(fog.back().frame - set_at);
  EXPECT_NEAR(last.end, 400.0f - 0.8f * frames_since, 1.7f);
}

}  // namespace
}  // namespace kwal
