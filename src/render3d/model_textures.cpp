/*
 * Loads, creates and releases the textures of a model's material stages, mesh by mesh. Loading
 * raises each mesh's layer_count, and the other two passes rely on that count to know which stages
 * to visit, so loading comes first.
 */
#include "render3d/model_textures.h"

#include <algorithm>

#include "render3d/texture.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"

namespace kwal {

namespace {

// Keeps loops inside the layers array: -1 gives 0 and 6 gives 4.
int32_t CountedLayers(const Kz3DMesh& mesh) { return std::clamp(mesh.layer_count, 0, kMaxMaterialStages); }

}  // namespace

bool KzModelLoadTextures(Kz3DModel* model) {
  if (model == nullptr) return false;
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    // Starting past the counted stages keeps a repeated call from loading a counted texture twice.
    for (int32_t i = CountedLayers(mesh); i < kMaxMaterialStages; ++i) {
      Kz3DMaterialStage& layer = mesh.layers[i];
      if (layer.source == nullptr || (layer.flags & kLayerSourceMask) != kLayerSourceIsEntry) continue;
      layer.texture = (layer.flags & kLayerMipChain) != 0 ? KzLoadArchiveMipTexture(layer.source)
                                                          : KzLoadArchiveTexture(layer.source);
      // If only stage 2 loads, the count becomes 3 and covers stages 0 and 1 with null textures,
      // hence the null tests in the passes below.
      if (layer.texture != nullptr) mesh.layer_count = i + 1;
    }
  }
  return true;
}

bool KzModelCreateTextures(Kz3DModel* model) {
  if (model == nullptr) return false;
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    for (int32_t i = 0; i < CountedLayers(mesh); ++i) {
      // Device textures created before a failure stay in place.
      if (mesh.layers[i].texture != nullptr && !KzTextureCreateDevice(mesh.layers[i].texture)) return false;
    }
  }
  return true;
}

bool KzModelReleaseTextures(Kz3DModel* model) {
  if (model == nullptr) return false;
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    for (int32_t i = 0; i < CountedLayers(mesh); ++i) {
      if (mesh.layers[i].texture != nullptr) KzTextureRelease(mesh.layers[i].texture);
      mesh.layers[i].texture = nullptr;
    }
    mesh.layer_count = 0;
  }
  return true;
}

}  // namespace kwal
