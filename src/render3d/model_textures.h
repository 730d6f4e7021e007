#pragma once
// The textures of a model's material stages: loaded from the texture-archive
// entries the stages name, given device textures, and released. A stage
// counts once its texture is loaded: the mesh's layer count covers it.

#include "render3d/model_records.h"

namespace kwal {

// `KzModelLoadTextures`: every stage not yet counted whose source names a
// texture-archive entry loads it (as a mip chain with layer flag bit 13); a
// loaded stage raises its mesh's layer count to its index + 1. False for null.
bool KzModelLoadTextures(Kz3DModel* model);
// `KzModelCreateTextures`: the device textures of every counted stage; false
// at the first failure.
bool KzModelCreateTextures(Kz3DModel* model);
// `KzModelReleaseTextures`: every counted stage's texture released; the layer
// counts become 0.
bool KzModelReleaseTextures(Kz3DModel* model);

}  // namespace kwal
