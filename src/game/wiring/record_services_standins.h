#pragma once
// STAND-IN for what the record services read of the parts not built yet:
// the alternative word-level flag of stage play. Its own code replaces this
// file; the record-services host stays.

#include <cstdint>

namespace kwal {

// Never raised without stage play's word rules.
bool StandInAlternativeWordLevel();

}  // namespace kwal
