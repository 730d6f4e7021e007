/*
 * Picks the body by the current chapter counter: 5 stays 5 in chapter 3 and becomes 14 in chapter
 * 4.
 */
#include "stage/event/body_variant.h"

#include "stage/event/event_script_state.h"

namespace kwal {

std::int32_t MapBodyVariant(std::int32_t sub_type) {
  if (GetStagePosition().chapter_counter <= 3) return sub_type;
  switch (sub_type) {
    case 2:
      return 3;
    case 5:
      return 14;
    case 28:
      return 29;
    default:
      return sub_type;
  }
}

}  // namespace kwal
