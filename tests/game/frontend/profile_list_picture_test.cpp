// The profile selection's list as the program draws it on the demo user
// folder (headless and unpaced, on replayed keys): a saved profile's row
// that is not the current one ends above the next row, and while the list
// slides its rows pass where they stand on the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(ProfileListPictureTest, ASavedRowEndsAboveTheNextAndTheSlideKeepsTheRowsInPlace) {
  testing::WholeProgramRun program;
  testing::CopyDemoProfile(program.user().path());
  ASSERT_EQ(program.Run({"--scene", "22", "--frames", "441", "--replay",
                         testing::TestFixture("game/fixtures/profile_list_moves.replay"), "--screenshot",
                         program.Shot(210, "profile_list_sliding"), "--screenshot",
                         program.Shot(440, "profile_list_saved_row_third")}),
            0)
      << program.log();
  program.ExpectShot("profile_list_sliding");
  program.ExpectShot("profile_list_saved_row_third");
}

}  // namespace
}  // namespace kwal
