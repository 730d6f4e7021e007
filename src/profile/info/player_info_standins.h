#pragma once
// STAND-IN of the personal information hub for what is not built yet:
// the typing point page (`StatusTypingPointClass`), which answers at once
// so that the status drum comes straight back. The page replaces this file
// when it lands.

#include "profile/status/personal_status_mode_task.h"

namespace kwal {

class TypingPointPageStandIn : public PersonalStatusModeTask {
 public:
  TypingPointPageStandIn();
  void Ctrl();
};

}  // namespace kwal
