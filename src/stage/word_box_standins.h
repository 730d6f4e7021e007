#pragma once
// STAND-IN for the word-box manager's services to the event script until the
// manager lands: no word box is ever active, and enabling the manager only
// reports itself. The typing core replaces this file; its callers stay.

namespace kwal {

// The number of active word boxes (`Event_WAIT_WBNUM`).
int CountActiveWordBoxes();
// `EnableWordBoxMgr`: boxes are updated and drawn again.
void EnableWordBoxMgr();

}  // namespace kwal
