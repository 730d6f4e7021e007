/*
 * Hands out one shared record, all zero when first built.
 */
#include "app/input/cabinet_input_record.h"

namespace kwal {

CabinetInputRecord& GetCabinetInputRecord() {
  static CabinetInputRecord record;
  return record;
}

}  // namespace kwal
