#pragma once
// What the awards read of the running mode: whether one runs, the value its
// result screen ranks, its play time in frames and its count. Read when a
// stage's result starts, while the mode that played the stage still lives.

#include "gamestate/record_services_host.h"

namespace kwal {

ModeResultView CurrentModeResult();

}  // namespace kwal
