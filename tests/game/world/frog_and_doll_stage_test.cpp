// The rescue stage's second event scene from its key replay: the drum's word
// breaks it and the frog comes out hopping, the cardboard box's word lets
// the zombie doll out, walking toward the camera. The pictures show each of
// them with its own body and motion, which no other demo run reaches.
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(FrogAndDollStageTest, TypedPropsLetTheHoppingFrogAndTheWalkingDollOut) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "85", "--event-scene", "1", "--frames", "451", "--replay",
                                  testing::TestFixture("stage/fixtures/type_frog_and_doll.replay"), "--screenshot",
                                  program.Shot(260, "frog_item_hopping"), "--screenshot",
                                  program.Shot(450, "zombie_doll_walking")});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("is a stand-in"), std::string::npos) << log;
  static constexpr const char* kBreaks[] = {"breakable prop of kind 0 broken", "breakable prop of kind 3 broken"};
  EXPECT_TRUE(program.LoggedInOrder(kBreaks));
  program.ExpectShot("frog_item_hopping");
  program.ExpectShot("zombie_doll_walking");
}

}  // namespace
}  // namespace kwal
