#pragma once
// What the word-box manager reads of the running stage play and shows
// through it, beyond the two side records (typing/play_sides.h): whether the
// players may act, the stage-play scene's play state, the any-key item
// effect, the tutorial's hide flag, the drill's answer time, and the in-game display's pop-ups at a
// completed word. The stage play installs its view; without one an idle view
// answers (word_box_idle_stage_view.cpp): there is no in-game display, and
// nothing pops up.

namespace kwal {

class WordBoxStageView {
 public:
  virtual ~WordBoxStageView() = default;

  // The play clock's play-active flag: boxes run and keys are served only
  // while it is set.
  virtual bool PlayActive() = 0;
  // The stage-play scene's play state; in that scene the boxes are drawn
  // only in states 2 (play) and 10 (ending).
  virtual int StagePlayState() = 0;
  // The side's any-key item effect: every key the side types is correct.
  virtual bool AnyKeyAssist(int side) = 0;
  // The tutorial's flag that hides the word boxes on the demo stage.
  virtual bool TutorialHidesWordBoxes() = 0;
  // Switches the tutorial keyboard guide's viewport (the view above the
  // guide) off while a box draws into its texture, and on again.
  virtual void SetKeyboardGuideViewport(bool on) = 0;
  // The drill mode's remaining answer time in frames, which colours the
  // boxes on the drill stage; -1 while no drill mode runs.
  virtual int DrillAnswerFramesLeft() = 0;
  // The in-game display's rank pop-up (a grade 0 to 5, or a drill time
  // bucket 0 to 5) and speed pop-up of the side that typed the word, at a
  // point of the 640 x 480 screen.
  virtual void PopWordRank(int side, int rank, float x, float y, float z) = 0;
  virtual void PopWordSpeed(int side, int speed, float x, float y, float z) = 0;
  // The stage's event phase counter, which the phase opcode clears: while it
  // is 0 the quiz answers stay blue outside the word-quiz stages.
  virtual int EventPhaseCounter() { return 0; }
};

// Null puts the idle view back. The caller keeps `view` alive while installed.
void SetWordBoxStageView(WordBoxStageView* view);
WordBoxStageView& GetWordBoxStageView();

}  // namespace kwal
