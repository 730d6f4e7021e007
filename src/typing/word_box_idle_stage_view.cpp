// What the word-box manager reads of stage play while none is installed
// (the tools and the word-box tests run the manager alone): play is always
// active in play state 2, no item, tutorial or drill mode is on. Without
// stage play there is no in-game display, so nothing pops up.
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

constexpr int kPlayStatePlay = 2;

class IdleStageView final : public WordBoxStageView {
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

IdleStageView g_idle_view;
WordBoxStageView* g_view = &g_idle_view;

}  // namespace

void SetWordBoxStageView(WordBoxStageView* view) { g_view = view != nullptr ? view : &g_idle_view; }

WordBoxStageView& GetWordBoxStageView() { return *g_view; }

}  // namespace kwal
