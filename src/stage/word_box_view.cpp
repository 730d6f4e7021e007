/*
 * Answers the word-box manager's questions from the stage's own state and passes its rank and
 * speed pop-ups on to the in-game display. InstallWordBoxView registers the single static view;
 * the two function pointers are set separately and looked up at each call, so they may be
 * installed before or after it.
 */
#include "stage/word_box_view.h"

#include <cstdint>

#include "gamestate/items.h"
#include "stage/display/hud_requests.h"
#include "stage/stage_flag_bytes.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

void (*g_set_viewport)(int full) = nullptr;
int (*g_drill_answer_frames)() = nullptr;

class StageWordBoxView final : public WordBoxStageView {
 public:
  bool PlayActive() override { return GetPlayClock().play_active != 0; }
  int StagePlayState() override { return GetPlayState().state; }
  bool AnyKeyAssist(int side) override { return GetAnyKeyFlag(side); }
  bool TutorialHidesWordBoxes() override { return GetStageFlagBytes()[kStageFlagHideWordBoxes] != 0; }
  void SetKeyboardGuideViewport(bool on) override {
    // The flag is inverted: guide on asks for 0, the reduced view, and off asks for 1, the whole
    // screen.
    if (g_set_viewport != nullptr) g_set_viewport(on ? 0 : 1);
  }
  int DrillAnswerFramesLeft() override { return g_drill_answer_frames != nullptr ? g_drill_answer_frames() : -1; }
  void PopWordRank(int side, int rank, float x, float y, float z) override {
    RequestHudRank(side, rank, x, y, z);
  }
  void PopWordSpeed(int side, int speed, float x, float y, float z) override {
    RequestHudSpeed(side, speed, x, y, z);
  }
  // The low 16 bits are read as signed, so 0xFFFF comes out as -1.
  int EventPhaseCounter() override { return static_cast<std::int16_t>(GetStagePlayGlobals().stage_phase_counter); }
};

StageWordBoxView g_view;

}  // namespace

void InstallWordBoxView() { SetWordBoxStageView(&g_view); }

void SetWordBoxGuideViewportFunction(void (*set_viewport)(int full)) { g_set_viewport = set_viewport; }

void SetDrillAnswerTimeFunction(int (*frames_left)()) { g_drill_answer_frames = frames_left; }

}  // namespace kwal
