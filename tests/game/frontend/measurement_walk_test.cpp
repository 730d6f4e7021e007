// The typing measurement of the profile creation as the program runs
// (headless and unpaced) on replayed keys: each test stage started from
// scene 24 ends back in scene 24 at the next test, carried by game variable
// 19, and the last one leads on to the profile mode select. The pages
// before the tests (the steps, the six abilities, a test's intro) are
// checked against their pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/scenes/scene_machine.h"
#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr std::int32_t kMeasurementVar = 19;

class MeasurementWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameVars(); }
  void TearDown() override {
    ClearGameVars();
    SetSceneAfterBoot(-1);
    testing::EndArchiveSystem();
  }

  testing::WholeProgramRun program_;
};

TEST_F(MeasurementWalkTest, TheFirstTestIsTypedUntilItsTenEnemiesAreDownAndTheSecondFollows) {
  // A profile sent back to the measurement offer.
  SetGameVar(kMeasurementVar, 14);
  ASSERT_EQ(program_.Run({"--scene", "24", "--frames", "2000", "--replay",
                          testing::TestFixture("game/fixtures/measurement_first_test.replay"), "--screenshot",
                          program_.Shot(190, "measurement_steps"), "--screenshot",
                          program_.Shot(230, "measurement_abilities"), "--screenshot",
                          program_.Shot(380, "measurement_first_test")}),
            0)
      << program_.log();
  const char* const steps[] = {
      "scene 24 (",
      "starts at step 15",
      "mode selection: stage 20,",
      "game variable 19 := 17",
      "drill mode: stage 20 ",
      "drill mode: stage 20 ends",
      "drill mode: stage 20 left for scene 24",
      "scene 24 (",
      "starts at step 18",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps)) << program_.log();
  EXPECT_EQ(program_.log().find("ran out of time"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("a stand-in"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  program_.ExpectShot("measurement_steps");
  program_.ExpectShot("measurement_abilities");
  program_.ExpectShot("measurement_first_test");
}

TEST_F(MeasurementWalkTest, TheDrillAndQuizTestsReturnToTheProfileCreationUntilTheMeasurementEnds) {
  // The first test is behind: the creation resumes at the second.
  SetGameVar(kMeasurementVar, 17);
  ASSERT_EQ(program_.Run({"--scene", "24", "--frames", "3900", "--replay",
                          testing::TestFixture("game/fixtures/measurement_tests.replay")}),
            0)
      << program_.log();
  const char* const steps[] = {
      "scene 24 (",
      "starts at step 18",
      "mode selection: stage 23,",
      "game variable 19 := 18",
      "drill mode: stage 23 left for scene 24",
      "scene 24 (",
      "starts at step 19",
      "mode selection: stage 62,",
      "game variable 19 := 19",
      "word quiz: stage 62, 5 questions",
      "word quiz: stage 62 left for scene 24",
      "scene 24 (",
      "starts at step 20",
      "scene 26 (",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps));
  EXPECT_EQ(GetGameVar(kMeasurementVar), -1) << "the measurement is over";
  EXPECT_EQ(program_.log().find("a stand-in"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
}

}  // namespace
}  // namespace kwal
