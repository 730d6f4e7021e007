// STAND-IN: see enemy_item_standins.h.
#include "enemy/items/enemy_item_standins.h"

#include "enemy/enemy_task.h"
#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {

// Builds nothing: it notes the call by name and logs the model set and variant, so the enemy gets
// no item from it.
void SetupStandInEnemyItems(EnemyTask& enemy, std::int16_t variant) {
  NoteStandInCall("SetupStandInEnemyItems");
  platform::LogDebug("stand-in: the items of model set %d (variant %d) are not built; none carried",
                     enemy.model_set_index, variant);
}

}  // namespace kwal
