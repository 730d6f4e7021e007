#pragma once
// `ResetStageResources`: the stage-resource reset, run at every scene change
// and at other points of the stage flow. It forgets the banks of the stage
// data loaders (collision, dynamic-model and effect packs, camera paths) and
// the motion banks, freeing their buffers, and reloads the common body
// textures (which releases every body).

#include <cstdint>

namespace kwal {

void ResetStageResources();

// `ResetGameSubsystems` (the boot, once the archives are registered): the
// model group table, the model-bank and body loaders, then
// ResetStageResources. Answers -1 (finished).
std::int32_t ResetGameSubsystems();

}  // namespace kwal
