#pragma once
// Scene 5, the title: a ten-second camera flight backwards along a camera
// path, the title logo fading in and a pulsing start prompt. A start press
// leads into the game (the first time through the backup check); without
// one the scene ends after ten seconds and the logo follows. The title also
// loads the title-extras and menu-extras archives that other screens draw
// from.

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

// Frames since the title's loads finished.
extern std::uint32_t TitleFrameCounter;

class TitleTask : public virtual SystemTask2 {
 public:
  TitleTask();
  ~TitleTask() override;

  void preLoop();
  void LoopStep();
  void FinishStep();

  SYSTEM_TASK* children = nullptr;
};

class TitleDispTask : public virtual SystemTask2 {
 public:
  TitleDispTask();

  void preCtrl();
  void Draw();

  float path_time = 360.0f;

 private:
  // Camera path 190 at the path time.
  void PlaceCamera();
};

}  // namespace kwal
