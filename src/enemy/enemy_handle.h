#pragma once
// The weak handle of an enemy (engine/live_handle.h).

#include "engine/live_handle.h"

namespace kwal {

class EnemyTask;
using EnemyHandle = LiveHandle<EnemyTask>;

}  // namespace kwal
