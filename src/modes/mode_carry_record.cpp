/*
 * Keeps the one shared record, built on the first call.
 */
#include "modes/mode_carry_record.h"

namespace kwal {

ModeCarryRecord& GetModeCarryRecord() {
  static ModeCarryRecord record;
  return record;
}

}  // namespace kwal
