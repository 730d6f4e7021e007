#pragma once
// `ResetStageResources`: the stage-resource reset, run at every scene change
// and at other points of the stage flow. It forgets the banks of the stage
// data loaders (collision, dynamic-model and effect packs, camera paths),
// freeing their buffers.

namespace kwal {

void ResetStageResources();

}  // namespace kwal
