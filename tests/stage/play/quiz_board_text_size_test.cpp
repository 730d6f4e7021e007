// The sequence quiz (stage 55) as the program runs it: each board shown
// alone in the middle of the screen is sized for the large question text,
// which it shows when its word asks for big text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "support/whole_program_run.h"
#include "typing/quiz_word_boxes.h"
#include "typing/single_word_box.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

TEST(QuizBoardTextSizeTest, TheSequenceBoardShownInTheMiddleIsSizedForLargeText) {
  ClearGameVars();
  testing::WholeProgramRun program;
  // The sizes of the question boxes shown in the middle.
  std::set<int> middle;
  const FrameStepObserver observer = [&](std::uint64_t) {
    const WordBoxMgrClass* manager = GetWordBoxMgr();
    if (manager == nullptr) return;
    for (const auto& [id, box] : manager->Boxes()) {
      const auto* question = dynamic_cast<const QuizQuestionWordBoxClass*>(box.get());
      if (question == nullptr || question->visible == 0 || question->state != kBoxShown) continue;
      const int centre_y = (question->rect.y0 + question->rect.y1) / 2;
      const bool in_middle = std::abs(question->CentreX() - 320) <= 2 && centre_y > 150 && centre_y < 330;
      if (in_middle) middle.insert(question->text_size);
    }
  };
  ASSERT_EQ(program.Run({"--stage", "55", "--frames", "700"}, observer), 0) << program.log();
  EXPECT_EQ(middle, std::set<int>{kQuizLargeTextSize});
  ClearGameVars();
  testing::EndArchiveSystem();
}

}  // namespace
}  // namespace kwal
