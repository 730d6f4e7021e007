// The demo's zombie stage run as the program runs it (headless, unpaced,
// untyped): its script puts a texture set of the "game" bank over every
// zombie for five seconds and then gives them their own textures back (the
// long-armed zombie's stiff stand is in the entry test's picture of the
// stage).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kSkinFrame = 330;  // every zombie wears texture set 5

int Count(const std::string& log, const std::string& pattern) {
  const std::regex line(pattern);
  return static_cast<int>(
      std::distance(std::sregex_iterator(log.begin(), log.end(), line), std::sregex_iterator()));
}

TEST(ZombieSkinsPictureTest, TheZombiesWearATextureSetForFiveSecondsAndTheirOwnTexturesAfter) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "8", "--frames", "700", "--screenshot",
                                  program.Shot(kSkinFrame, "zombie_stage_jaundiced")});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  const char* const steps[] = {
      "the enemies' texture set := 5",
      "screenshot of frame 330",
      "the enemies' texture set := 7",
  };
  EXPECT_TRUE(program.LoggedInOrder(steps));
  EXPECT_EQ(Count(log, "enemy [0-9]+ wears texture set 5"), 3) << log;
  EXPECT_EQ(Count(log, "enemy [0-9]+ wears texture set 7"), 3) << log;
  program.ExpectShot("zombie_stage_jaundiced");
}

}  // namespace
}  // namespace kwal
