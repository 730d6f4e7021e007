#include "stage/word_box_view.h"

#include "engine/standin_trace.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

class StageWordBoxView final : public WordBoxStageView {
 public:
  bool PlayActive() override { return GetPlayClock().play_active != 0; }
  int StagePlayState() override { return GetPlayState().state; }
  // STAND-IN: no item effects, tutorial, keyboard guide or drill mode yet.
  bool AnyKeyAssist(int) override { return false; }
  bool TutorialHidesWordBoxes() override { return false; }
  void SetKeyboardGuideViewport(bool) override { NoteStandInCall("SetKeyboardViewport"); }
  int DrillAnswerFramesLeft() override { return -1; }
  // STAND-IN: the in-game display's pop-ups are not built yet.
  void PopWordRank(int, float, float, float) override { NoteStandInCall("PopWordRank"); }
  void PopWordSpeed(int, float, float, float) override { NoteStandInCall("PopWordSpeed"); }
};

StageWordBoxView g_view;

}  // namespace

void InstallWordBoxView() { SetWordBoxStageView(&g_view); }

}  // namespace kwal
