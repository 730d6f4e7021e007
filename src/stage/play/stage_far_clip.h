#pragma once
// The camera's far clip distance per stage number: the outdoor stages see
// far, the others 3000.

namespace kwal {

float StageFarClip(int stage);

}  // namespace kwal
