// The first stage run as the program runs it (headless and unpaced, on a
// replay): at the route selection a key of another spelling than the shown
// one (T for the CHO of ちょう) switches the key guide to that spelling, and
// the guide shows the rest of it.
#include <gtest/gtest.h>

#include <string>

#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(RouteWordSpellingTest, TheGuideShowsTheRestOfTheSpellingBeingTyped) {
  testing::WholeProgramRun program;
  const std::string shot = "route_word_typed_in_another_spelling";
  const int status = program.Run({"--stage", "1", "--frames", "900", "--replay",
                                  testing::TestFixture("stage/fixtures/route_another_spelling.replay"),
                                  "--screenshot", program.Shot(895, shot)});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  // The right-hand box reads TYOU, its T typed: not " OU" with the Y missing.
  program.ExpectShot(shot, 8, 16, "stage");
}

}  // namespace
}  // namespace kwal
