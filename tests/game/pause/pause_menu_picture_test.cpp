// The pause menu as the program draws it in a stage (headless and unpaced,
// on replayed keys), at frames where the cursor's pulse is near its
// brightest: the cursor's rim runs round the chosen row, continue or quit,
// its top on the row's top, and no row's plate covers it.
#include <gtest/gtest.h>

#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(PauseMenuPictureTest, TheCursorFramesTheChosenRow) {
  testing::WholeProgramRun program;
  ASSERT_EQ(program.Run({"--stage", "1", "--frames", "465", "--replay",
                         testing::TestFixture("game/fixtures/pause_menu_rows.replay"), "--screenshot",
                         program.Shot(404, "pause_menu_on_continue"), "--screenshot",
                         program.Shot(464, "pause_menu_on_quit")}),
            0)
      << program.log();
  program.ExpectShot("pause_menu_on_continue");
  program.ExpectShot("pause_menu_on_quit");
}

}  // namespace
}  // namespace kwal
