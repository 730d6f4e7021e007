// The knife fighter of the demo's stage of the large fighters, run as the
// program runs it: each of its two knives bends a trail of its own over the
// trail ribbon (model 190), so the real trail, not a stand-in, follows the
// blades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/call_trace.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The first wave is typed down by frame 389; the second comes up at 462.
constexpr int kSecondWaveUp = 480;

std::size_t CountOf(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

TEST(BladeTrailGameTest, TheKnifeFightersTwoKnivesEachBendATrail) {
  testing::WholeProgramRun program;
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "80", "--frames", std::to_string(kSecondWaveUp), "--replay",
                                  testing::TestFixture("stage/fixtures/type_athteca.replay")});
  SetCallTraceObserver({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("blade trail: model 190 is not loaded"), std::string::npos) << log;
  EXPECT_EQ(CountOf(log, "blade trail: model 190 bent through 82 vertices"), 2u) << log;
  for (const std::string& name : stand_ins) EXPECT_EQ(name.find("Trail"), std::string::npos) << name;
}

}  // namespace
}  // namespace kwal
