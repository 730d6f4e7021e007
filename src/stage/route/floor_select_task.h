#pragma once
// The floor selection (spawn kind 14, sub-code 50): two selection words over
// the story map screen, which shows the routes of the coming chapter. The
// chapter value moves on to that chapter (stage number + 1; stage 2's event
// scene 16, where the story selection starts chapters 2 to 4, keeps the
// chapter it was given). The word typed first gives the route choice and
// the event scene the stage flow returns to afterwards (by the chapter: 13
// for the left and 0 for the right in chapter 4, 0 in chapter 5, 8 for the
// left and 0 for the right in chapters 2 and 3), once the screen has shown
// it; meanwhile the camera holds the stage's floor view.

#include "engine/task_system.h"

namespace kwal {

class StoryMapScreen;

class FloorSelectTask : public virtual SystemTask2 {
 public:
  FloorSelectTask();
  ~FloorSelectTask() override;
  void ctrl();

  // The screen while it is open; null without one. A stage torn down
  // mid-choice takes the screen with it.
  StoryMapScreen* screen = nullptr;
};

// The spawner's entry: the selection words, the word settings and hook, and
// a `FloorSelectTask` under the current task.
void StartFloorSelection();

// Whether a floor selection's story map screen is up, from its opening until
// the chosen route closes it (or the stage ends mid-choice).
bool IsFloorMapShown();

// The floor camera view row for a stage and event scene (0 to 7).
int FloorCameraViewRow(int stage, int event_scene);

}  // namespace kwal
