// The demo's stage of dressed characters run as the program runs it: the
// partner of model set 49 wears the stage world's three cloths (the wiring's
// maker, no stand-in), the chained zombie its two chains and the ragged
// zombie of model set 4 its five cloth pieces; the pictures show the cloths
// settled on the idling partner, the pieces on the zombie's arms and the
// chains hanging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/call_trace.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(DressedNpcsPictureTest, ThePartnersClothsAndTheZombiesChainsShow) {
  testing::WholeProgramRun program;
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "79", "--frames", "241", "--screenshot",
                                  program.Shot(120, "npc_cloths_and_chains"), "--screenshot",
                                  program.Shot(240, "npc_cloths_and_chains_later")});
  SetCallTraceObserver({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("cloth kind"), std::string::npos) << "every cloth was made\n" << log;
  for (const std::string& name : stand_ins) EXPECT_EQ(name.find("Cloth"), std::string::npos) << name;
  program.ExpectShot("npc_cloths_and_chains");
  program.ExpectShot("npc_cloths_and_chains_later");
}

}  // namespace
}  // namespace kwal
