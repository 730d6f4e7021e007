// The demo's stage of typed props run from a key replay as the program runs
// it: the first key of each prop's word shoots it, the cardboard box breaks
// (dropping its item) and the crate bursts into its fragments. The pictures
// show both words, the box's panels flying apart (its burst, animated model
// 4) and the crate's fragments flying once the panels have gone.
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(TypedPropsPictureTest, TheFirstKeyOfAPropsWordBreaksIt) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run(
      {"--stage", "81", "--frames", "300", "--replay", testing::TestFixture("stage/fixtures/type_props.replay"),
       "--screenshot", program.Shot(199, "typed_props_words"), "--screenshot",
       program.Shot(210, "typed_props_box_broken"), "--screenshot", program.Shot(266, "typed_props_crate_burst")});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("breakable prop of kind 3 broken"), std::string::npos) << log;
  EXPECT_NE(log.find("side 0 leaves the stage: 2 keys judged, 2 correct"), std::string::npos) << log;
  program.ExpectShot("typed_props_words");
  program.ExpectShot("typed_props_box_broken");
  program.ExpectShot("typed_props_crate_burst");
}

}  // namespace
}  // namespace kwal
