#pragma once
// `ResetStageResources`: the stage-resource reset, run at every scene change
// and at other points of the stage flow. It forgets the banks of the stage
// data loaders (collision, dynamic-model and effect packs, camera paths) and
// the motion banks, freeing their buffers, and reloads the common body
// textures (which releases every body).

namespace kwal {

void ResetStageResources();

}  // namespace kwal
