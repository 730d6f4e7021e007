// The demo's bonus boxes on camera path 150 run from a key replay as the
// program runs it: put kind 29 raises seven boxes under their words in the
// park's clearing when the camera reaches time 376, and the first key of one
// box's word shoots it: it breaks and drops its item, taken at once, while
// the others stay until the six seconds of the boxes' wait let the ride go
// on past time 390, where they go. The pictures show the boxes under their
// words, the clearing with one box gone and the clearing empty. With the
// ride over and no word left the stage ends, and the stage flow goes on.
// The same spot entered from the main menu raises seven boxes too.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_kind.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The words that came up on the frame of the first word box registered.
int WordsOfTheFirstFrame(const std::string& log) {
  const std::size_t first = log.find(" registered at frame ");
  if (first == std::string::npos) return 0;
  const std::string frame = log.substr(first, log.find(' ', first + 21) - first + 1);
  int words = 0;
  for (std::size_t at = log.find(frame); at != std::string::npos; at = log.find(frame, at + 1)) ++words;
  return words;
}

TEST(BonusBoxesPictureTest, TheBoxesComeUpUnderTheirWordsATypedOneBreaksAndTheOthersGo) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "82", "--frames", "1101", "--replay",
                                  testing::TestFixture("stage/fixtures/type_bonus_box.replay"),
                                  "--screenshot", program.Shot(419, "bonus_boxes_under_words"),
                                  "--screenshot", program.Shot(430, "bonus_box_broken"), "--screenshot",
                                  program.Shot(850, "bonus_boxes_gone")});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("put record: kind 29 (bonus boxes)"), std::string::npos) << log;
  // The boxes' words all come up on one frame (the item the typed box drops
  // brings a word of its own later).
  EXPECT_EQ(WordsOfTheFirstFrame(log), 7) << "seven boxes in ordinary play\n" << log;
  EXPECT_NE(log.find("bonus item of model"), std::string::npos) << "the typed box's item is taken\n" << log;
  EXPECT_NE(log.find("side 0 leaves the stage: 1 keys judged, 1 correct"), std::string::npos) << log;
  constexpr const char* kEnd[] = {
      "event script: stage 82, event scene 0, variant 0",
      "event script: stage 89, event scene 0, variant 0",
      "stage play: play state 2 -> 7",
      "event script: stage 83, event scene 0, variant 0",
  };
  EXPECT_TRUE(program.LoggedInOrder(kEnd)) << "the stage ends once its play is over";
  program.ExpectShot("bonus_boxes_under_words");
  program.ExpectShot("bonus_box_broken");
  program.ExpectShot("bonus_boxes_gone");
}

// The main menu marks that no play runs; a mode's entry from there starts
// an ordinary play again, so the boxes' spot raises its seven boxes, not the
// three of the other kind of play.
TEST(BonusBoxesPictureTest, AStageEnteredAfterTheMainMenuRaisesTheSevenBoxes) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  constexpr std::uint64_t kMenuFrames = 60;
  std::uint64_t menu_since = 0;
  bool entered = false;
  std::int32_t kind_at_menu = 0;
  std::int32_t kind_in_play = -2;
  const auto observer = [&](std::uint64_t step) {
    if (!entered && GetCurrentScene() == kSceneMainMenu) {
      if (menu_since == 0) menu_since = step;
      if (step - menu_since < kMenuFrames) return;
      kind_at_menu = GetPlayKind();
      StageHandOverValues values;
      values.game_var = kGameVarAbsent;
      values.game_var_value = kGameVarAbsent;
      values.stage = 82;
      PerformStageHandOver(values);
      entered = true;
    }
    if (entered && GetCurrentScene() == kSceneStagePlay) kind_in_play = GetPlayKind();
  };
  const int status = program.Run({"--scene", "2", "--frames", "800"}, observer);
  ClearGameVars();
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  ASSERT_TRUE(entered) << log;
  EXPECT_EQ(kind_at_menu, -1);
  EXPECT_EQ(kind_in_play, 0);
  EXPECT_NE(log.find("put record: kind 29 (bonus boxes)"), std::string::npos) << log;
  EXPECT_EQ(WordsOfTheFirstFrame(log), 7) << log;
}

}  // namespace
}  // namespace kwal
