#pragma once
// The play clock of time mode, drawn over the play while play is active and
// the screen state is play: the time left as a dial of minute wedges and
// second ticks and as digits, the bonus marks, and the notice of a time
// gained or lost.

namespace kwal {

void DrawPlayClock();

}  // namespace kwal
