// The demo's first stage opening, run as the program runs it (headless and
// unpaced): the picture fades in from white while the chapter title is
// written in, the title's bar opens around it, and a haze settles in the
// corridor and closes in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/entry.h"
#include "engine/standin_trace.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "stage/fog/fog_control.h"
#include "support/game_run_scope.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

struct FogSample {
  int frame;
  FogRecord fog;
};

TEST(DemoStageOpeningTest, FadesInShowsTheChapterTitleAndClosesInTheHaze) {
  // What the run leaves behind (its record, its archive kit...) goes with the
  // test.
  testing::GameRunScope run;
  TempFolder user;
  TempFolder shots;
  std::string log;
  platform::SetLogSink([&log](platform::LogLevel, std::string_view message) {
    log += message;
    log += '\n';
  });
  // The screen-shake step ends every game frame.
  std::vector<FogSample> fog;
  int frame = 0;
  SetStandInObserver([&](std::string_view call) {
    if (call == "StepScreenShake") fog.push_back({frame++, GetFog()});
  });
  const std::vector<std::pair<int, std::string>> pictures = {{25, "stage_opening_fading_in"},
                                                             {51, "stage_opening_chapter_title"}};
  std::vector<std::string> arguments = {
      "kwal",       "--headless",       "--unpaced",  "--stage",           "1", "--frames", "160",
      "--data-dir", KWAL_TEST_DATA_DIR, "--user-dir", user.path().string()};
  for (const auto& [at, name] : pictures) {
    arguments.push_back("--screenshot");
    arguments.push_back(std::to_string(at) + ":" + (shots.path() / (name + ".png")).string());
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  const int status = KwalMain(static_cast<int>(argv.size()), argv.data());
  SetStandInObserver({});
  platform::SetLogSink({});
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;

  for (const auto& [at, name] : pictures) {
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng((shots.path() / (name + ".png")).string(), &image)) << name;
    testing::ExpectMatchesGolden(image, "stage", name, 8, 200);
  }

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
