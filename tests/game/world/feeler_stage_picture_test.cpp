// The demo's feelers (stage 80, event scene 2) run as the program runs them,
// headless and unpaced and typed from their replay: the second feeler stays
// in the ground, waiting for the camera's walk up to them to pass its point,
// and only then rises; the picture shows the first one charging, its stalk
// drawn back and its word box yellow.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kChargeFrame = 1400;  // the first feeler charges, its box yellow, the second has risen
// The walk passes the waiting feeler's point 240 frames after it starts,
// a few frames before the feeler comes.
constexpr std::uint64_t kLeastWait = 200;

TEST(FeelerStagePictureTest, TheWaitingFeelerRisesOnlyOnceTheWalkPassesItsPointAndTheChargeShowsYellow) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  // Where the log stood at each step, so that a line can be dated.
  std::vector<std::pair<std::uint64_t, std::size_t>> marks;
  const int status =
      program.Run({"--stage", "80", "--event-scene", "2", "--frames", "1700", "--replay",
                   testing::TestFixture("stage/fixtures/type_further_kinds.replay"), "--screenshot",
                   program.Shot(kChargeFrame, "feeler_stage_charging_feeler")},
                  [&](std::uint64_t step) { marks.emplace_back(step, program.log().size()); });
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  auto step_at = [&](std::size_t offset) {
    for (const auto& [step, size] : marks) {
      if (size > offset) return step;
    }
    return marks.empty() ? std::uint64_t{0} : marks.back().first;
  };
  std::smatch waits;
  ASSERT_TRUE(std::regex_search(log, waits, std::regex("EnFeelerTask ([0-9]+): state 0"))) << log;
  const std::string rises_line = "EnFeelerTask " + waits[1].str() + ": state 1";
  const auto waits_at = static_cast<std::size_t>(waits.position(0));
  const std::size_t rises_at = log.find(rises_line, waits_at);
  ASSERT_NE(rises_at, std::string::npos) << "the waiting feeler rises: " << log;
  EXPECT_GE(step_at(rises_at) - step_at(waits_at), kLeastWait) << "it waits for the camera";
  EXPECT_NE(log.find("EnFeelerTask " + waits[1].str() + ": typed down by side 0", rises_at), std::string::npos)
      << "and is typed down once it has risen";
  program.ExpectShot("feeler_stage_charging_feeler");
}

}  // namespace
}  // namespace kwal
