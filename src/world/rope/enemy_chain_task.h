#pragma once
// `enemyChainTask`: a chain hanging from a bone of its owner's model (two
// per owner: the zombie NPC of model set 33 and the first boss). Each frame
// the rope's first link is set from the bone moved by the row's anchor, and
// the rope steps; the links from the second on are drawn as chain-link
// models turned a quarter turn from their neighbours. A chain dies on the
// first frame its owner is gone.

#include <cstdint>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "engine/live_handle.h"
#include "world/rope/yarn_base.h"

namespace kwal {

inline constexpr std::int32_t kChainLinkModel = 3818;
inline constexpr std::int32_t kChainCtrlPriority = 0x10001;
inline constexpr std::int32_t kChainDispPriority = 0x30004;

using ChainOwner = LiveHandle<SystemTask2>;

struct ChainRow {
  std::int32_t bone;
  Vec3 anchor;
  std::int32_t links;
  std::int32_t roll;
};
const ChainRow& GetChainRow(int row);

class enemyChainTask : public virtual SystemTaskLevelCheck, public YarnBase {
 public:
  enemyChainTask(ChainOwner owner, MotObjTask& model, int row);

  void Ctrl();
  void Disp();

  ChainOwner owner;
  MotObjTask* owner_model;
  Vec3 anchor;
  std::int32_t bone;
  std::int32_t link_model = kChainLinkModel;
  std::int32_t link_count;
  std::int32_t roll;

 private:
  // The bone moved by the anchor into the current matrix, and the first
  // link set from it.
  void Anchor();
};

// `CreateEnemyChains`: the two chains as children of the owner (which
// registered `owner` and forgets it when it goes); none without bones.
void CreateEnemyChains(ChainOwner owner, MotObjTask& model);

}  // namespace kwal
