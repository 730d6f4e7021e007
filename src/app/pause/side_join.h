#pragma once
// The per-scene start and join test that each in-game player task runs once
// per frame: a side starts or joins with its pad's decide press, and a side
// without a pad takes a free pad that presses decide.

namespace kwal {

// `CheckSideJoin`: true when the side starts or joins this frame. A pad is
// free for the side when it was not connected in this very frame and is not
// the other side's pad.
bool CheckSideJoin(int side);

}  // namespace kwal
