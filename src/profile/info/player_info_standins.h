#pragma once
// STAND-INS of the personal information hub for what is not built yet:
// the typing point page (`StatusTypingPointClass`), which answers at once
// so that the status drum comes straight back, and the clone data menu
// (`CloneDataMainTask`), whose entry is refused with sound 6 while the main
// menu stays. The pages replace this file when they land.

#include "profile/status/personal_status_mode_task.h"

namespace kwal {

class TypingPointPageStandIn : public PersonalStatusModeTask {
 public:
  TypingPointPageStandIn();
  void Ctrl();
};

void RefuseCloneDataStandIn();

}  // namespace kwal
