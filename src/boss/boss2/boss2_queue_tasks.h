#pragma once
// The second boss's word queue and its axis collider. Three queue boxes
// stand in a column at the bottom of the screen above the boss's own box;
// only the front box can be typed, and each word typed there counts as a hit
// on the boss and moves the column up. The axis collider follows the boss's
// height on the shaft's axis.

#include "app/objects/system_task_level_check.h"
#include "typing/colli_obj_task.h"

namespace kwal {

class Boss2WordboxTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  explicit Boss2WordboxTask(int index);
  ~Boss2WordboxTask() override;
  void PreCtrl();

  int index = 0;

 private:
  void LeaveTable();
};

class Boss2ColliTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  Boss2ColliTask();
  void Ctrl();
};

// Queue box `index` (0..2), its word picked beforehand; null when none could be made.
Boss2WordboxTask* CreateBoss2Wordbox(int index);

// The column's next word takes a finished word's place at once (the queue's
// boxes slide up, the boss's own box gets its next word where it stands): a
// box of the column shows the finished word's grade and speed a slot higher,
// clear of the word that follows. The final word, after which none follows,
// shows them where it stands.
void RaiseBoss2WordPopups(int word_box_id);
// The live queue box of an index, or null.
Boss2WordboxTask* Boss2QueueBox(int index);
Boss2ColliTask* CreateBoss2Colli();

}  // namespace kwal
