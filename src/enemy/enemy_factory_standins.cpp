// STAND-IN: see enemy_factory_standins.h.
#include "enemy/enemy_factory_standins.h"

#include "enemy/ene_human.h"
#include "engine/standin_trace.h"

namespace kwal {

// Notes the call under the factory's name, then hands the record on without reading it.
void CreateEnemyStandIn(std::span<const std::uint8_t> record) {
  NoteStandInCall("CreateEnemyByKind");
  CreateEneHuman(record);
}

}  // namespace kwal
