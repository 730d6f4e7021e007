#pragma once
// STAND-IN for the word-quiz selection screen of the profile mode select's
// game modes ring, not built yet: deciding on it is refused with sound 6 and
// the ring stays. The mode screen replaces this file when it lands.

namespace kwal {

void RefuseUnbuiltModeSelectEntry(int entry);

}  // namespace kwal
