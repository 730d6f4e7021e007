/*
 * Gives fixed answers without reading or changing any state.
 */
#include "engine/shared_helpers.h"

namespace kwal {

void DoNothing() {}
bool ReturnFalse() { return false; }
bool ReturnTrue() { return true; }
int ReturnMinusOne() { return -1; }

}  // namespace kwal
