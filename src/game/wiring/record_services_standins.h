#pragma once
// STAND-IN for what the record services read of the parts not built yet:
// the result-phase value and the alternative word-level flag of stage play.
// Their own code replaces this file; the record-services host stays.

#include <cstdint>

namespace kwal {

// Neither is ever raised without stage play's result phase and word rules.
std::int32_t StandInResultPhaseValue();
bool StandInAlternativeWordLevel();

}  // namespace kwal
