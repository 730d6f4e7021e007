#pragma once
// `throwItemSaveTask`: a held throwable, carried between the owner's two
// hands before the throw. It is a typing target with a word of its own:
// typed out it breaks; when its owner dies or loses a hand it drops; when
// the owner's throw motion reaches its throw frame it turns into a thrown
// attack that keeps its word.

#include <cstdint>

#include "typing/colli_obj_task.h"
#include "enemy/items/ene_item_base_task.h"
#include "enemy/items/throw_tables.h"

namespace kwal {

class throwItemSaveTask;
using HeldThrowableHandle = LiveHandle<throwItemSaveTask>;

class throwItemSaveTask : public ColliObjTask, public eneItemBaseTask {
 public:
  throwItemSaveTask(EnemyTask& owner, int row);
  ~throwItemSaveTask() override;

  const HeldThrowableRow* row;
  std::int32_t hits_remaining = 1;
  std::uint8_t visible = 1;
  Matrix4 saved_matrix{};
  // What the carrying enemy keeps: null once the throwable is gone.
  HeldThrowableHandle handle;

 private:
  void Ctrl();
  void Disp();
  // Ends the held throwable with a break effect of its row.
  void BreakWith(std::int32_t effect);
  void Place(const EnemyTask& owner);
};

// `CreateHeldThrowable`: the held throwable of `row` for `owner`, or null when
// no task memory is left. The enemy keeps it by a weak handle.
throwItemSaveTask* CreateHeldThrowable(EnemyTask& owner, int row);

}  // namespace kwal
