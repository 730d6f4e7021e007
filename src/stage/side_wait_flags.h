#pragma once
// Once per game frame: each side's waiting flag (counting down to a
// continue, or free to join) becomes the credit display's enable word for
// that side, so the "PRESS START / CREDIT" prompt shows only for a side that
// can start or continue.

namespace kwal {

void UpdateSideWaitFlags();

}  // namespace kwal
