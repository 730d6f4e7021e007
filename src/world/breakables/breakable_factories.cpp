/*
 * Maps put kinds 27 to 31 to the functions that place props, box containers, bonus boxes and
 * doors; a caller must test the result for null before calling it.
 */
#include "world/breakables/breakable_factories.h"

#include "world/breakables/bonus_kibako.h"
#include "world/breakables/kd_container.h"
#include "world/breakables/komono_props.h"
#include "world/doors/door.h"

namespace kwal {

PutFactory BreakablePutFactory(std::int32_t kind) {
  switch (kind) {
    case 27:
      return &PutKomono;
    case 28:
      return &PutKDContainer;
    case 29:
      return &PutBonusKibako;
    case 30:
      return &PutDoor;
    case 31:
      return &PutDoorFlg;
    default:
      return nullptr;
  }
}

}  // namespace kwal
