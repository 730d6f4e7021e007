#pragma once
// The fifth boss's free-standing word boxes: the six genre boxes of the
// roulette and the four stacked finishing boxes of the defeat. Each is a
// small task with one typing target and no model, placed on the screen;
// they tell the boss what happened only through the fight record.

#include "app/objects/system_task_level_check.h"
#include "typing/colli_obj_task.h"

namespace kwal {

class Boss5WordboxTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  explicit Boss5WordboxTask(int genre_index);
  void Ctrl();
  // The box's genre word was typed: the genre is chosen and filters the
  // words from now on.
  bool TakeGenre();

  int genre_index = 0;
  Vec3 screen{};
};

class Boss5WordboxTask2 : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  explicit Boss5WordboxTask2(int index);
  void Ctrl();
  bool IsTyped() const;

  int index = 0;
  Vec3 screen{};
};

Boss5WordboxTask* CreateBoss5Wordbox(int genre_index);
Boss5WordboxTask2* CreateBoss5Wordbox2(int index);

// `EnableGenreWordboxes`: every genre box enabled or disabled together.
void EnableGenreWordboxes(bool enabled);
// `KillFinishWordboxes`: every finishing box of the set ends on its next turn.
void KillFinishWordboxes();
// `EndTaskNow`: the task's running state becomes the one that kills it.
void EndTaskNow(SystemTask2* task);

// The finishing sets, one step a frame of the defeat: true once four sets
// are done. Each set shows four consecutive words of the finishing list;
// typing any one ends the set.
bool Boss5StepFinishingSets();
// The first word of a set of `count` words (groups of four); -1 when the
// list has no word at all. `draw` is the standard generator's draw.
int FinishingBaseIndex(int record_count, int draw);

}  // namespace kwal
