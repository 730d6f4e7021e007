#pragma once
// The resets the boot and the stage flow run over the loaded resources.

#include <cstdint>

namespace kwal {

// `ResetStageResources`: every scene change and other points of the stage
// flow: the motion banks and the common body textures (which also releases
// every body); the pack loaders, camera paths and shape data have their own
// stand-in resets until they land.
void ResetStageResources();

// `ResetGameSubsystems` (the boot, once the archives are registered): the
// model group table, the model-bank and body loaders, then
// ResetStageResources. Answers -1 (finished).
int32_t ResetGameSubsystems();

// The handlers of the model, body and motion categories on the load queue,
// and the motion tables (game initialisation).
void InitModelLoaders();

}  // namespace kwal
