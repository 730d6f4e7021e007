#pragma once
// STAND-IN of the personal information hub for what is not built yet: the
// clone data menu (`CloneDataMainTask`), whose entry is refused with sound 6
// while the main menu stays. The menu replaces this file when it lands.

namespace kwal {

void RefuseCloneDataStandIn();

}  // namespace kwal
