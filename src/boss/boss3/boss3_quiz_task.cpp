/*
 * Puts up a word box that shows the quiz theme but takes no typing, then polls the boss's shared
 * state each pass and ends itself once `quiz_answered` is set.
 */
#include "boss/boss3/boss3_quiz_task.h"

#include "boss/boss3/boss3_task.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "typing/word_box_commands.h"
#include "typing/word_selection.h"

namespace kwal {

Boss3QuizOdaiTask::Boss3QuizOdaiTask() : ColliObjTask(1.0f) {
  if (word_box_id < 0) {
    // The selection flags are global to the next pick, so they are put back to 0 right after this
    // box has drawn its word.
    SetWordSelectFlags(0x1000);
    AttachWordBox(1);
    SetWordSelectFlags(0);
    ClearWordBoxFlags(word_box_id, 0xF00);
    SetWordBoxFlags(word_box_id, 0x200);
    EnableWordBox(word_box_id, false);
    ShowWordBox(word_box_id, true);
    position = {x, y, z};
    view_position = {x, y, -10.0f};
    PlaceWordBox(word_box_id, x, y, z);
  }
  AddState(this, &Boss3QuizOdaiTask::PreCtrl, 1, "&Boss3QuizOdaiTask::PreCtrl", this);
}

Boss3QuizOdaiTask::~Boss3QuizOdaiTask() { RemoveWordBox(); }

void Boss3QuizOdaiTask::PreCtrl() {
  if (GetBoss3SharedState().quiz_answered == 0) return;
  RemoveWordBox();
  KillSelf();
}

void CreateBoss3QuizOdaiTask() {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss3QuizOdaiTask>();
}

}  // namespace kwal
