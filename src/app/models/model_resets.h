#pragma once
// The resets the boot and the stage flow run over the loaded models, bodies
// and motions, and the loaders' wiring.

#include <cstdint>

namespace kwal {

// The model part of the stage-resource reset (`ResetStageResources` runs it
// at every scene change and other points of the stage flow): the motion banks,
// the shape banks and pairs, and the common body textures (which also
// releases every body).
void ResetModelStageResources();

// Game shutdown: every bank model and texture, every body and the common
// body textures, every motion bank released; the loaders idle.
void ReleaseLoadedModelData();

// The handlers of the model, body and motion categories on the load queue,
// and the motion tables (game initialisation).
void InitModelLoaders();

}  // namespace kwal
