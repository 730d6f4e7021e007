// The third boss's tongue as the program runs it, typed from a replay that
// misses a key on the tongue's lock box: the box is taken away, the tongue
// makes a new one, and once the miss's key delay is over the new word
// answers the lash before the tongue strikes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(Boss3TongueLockTest, AMissOnTheTongueBoxTakesItAndTheNewBoxStillAnswersTheLash) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ASSERT_EQ(program.Run({"--frames", "1800", "--stage", "14", "--replay",
                         testing::TestFixture("boss/fixtures/boss3_tongue_lock_miss.replay")}),
            0)
      << program.log();
  const std::string& log = program.log();
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  constexpr std::array<const char*, 7> kOrder = {
      "boss 3: tongue 0 box opens at frame",
      "typed on channel 0: m",
      "typed on channel 0: q",
      "boss 3: face 0's tongue box is taken by a lock miss",
      "boss 3: tongue 0 box opens at frame",
      "typed on channel 0: y",
      "boss 3: face 0 is hit in state 9",
  };
  EXPECT_TRUE(program.LoggedInOrder(kOrder));
  // One miss takes one box; the tongue never reaches its strike, so nobody
  // is hurt after the miss.
  const std::size_t taken = log.find("tongue box is taken");
  EXPECT_EQ(log.find("tongue box is taken", taken + 1), std::string::npos) << log;
  EXPECT_EQ(log.find("is hurt", taken), std::string::npos) << log;
}

}  // namespace
}  // namespace kwal
