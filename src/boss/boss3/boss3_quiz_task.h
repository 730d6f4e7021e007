#pragma once
// `Boss3QuizOdaiTask`: the theme of the quiz attack, a word box at the top of
// the screen that is shown but cannot be typed; it closes once any choice is
// typed.

#include "app/objects/system_task_level_check.h"
#include "typing/colli_obj_task.h"

namespace kwal {

class Boss3QuizOdaiTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  Boss3QuizOdaiTask();
  ~Boss3QuizOdaiTask() override;

  void PreCtrl();

  float x = 320.0f;
  float y = 129.0f;
  float z = 0.0f;
};

}  // namespace kwal
