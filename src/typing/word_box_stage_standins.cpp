// STAND-IN for the stage-play parts the word-box manager reads (the play
// clock, the play state, the item effects, the tutorial, the drill mode)
// while no stage play is installed: play is always active in play state 2, no item,
// tutorial or drill mode is on. Without stage play there is no in-game
// display, so nothing pops up.
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

constexpr int kPlayStatePlay = 2;

class StageViewStandIn final : public WordBoxStageView {
 public:
  bool PlayActive() override { return true; }
  int StagePlayState() override { return kPlayStatePlay; }
  bool AnyKeyAssist(int) override { return false; }
  bool TutorialHidesWordBoxes() override { return false; }
  // Without stage play there is no keyboard guide to make room for.
  void SetKeyboardGuideViewport(bool) override {}
  int DrillAnswerFramesLeft() override { return -1; }
  void PopWordRank(int, int, float, float, float) override {}
  void PopWordSpeed(int, int, float, float, float) override {}
};

StageViewStandIn g_stand_in;
WordBoxStageView* g_view = &g_stand_in;

}  // namespace

void SetWordBoxStageView(WordBoxStageView* view) { g_view = view != nullptr ? view : &g_stand_in; }

WordBoxStageView& GetWordBoxStageView() { return *g_view; }

}  // namespace kwal
