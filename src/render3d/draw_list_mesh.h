#pragma once
// Drawing one mesh, shared by the models drawn at once and the flush of the
// draw list: the per-model state that filters redundant work (the last mesh's
// flags, the remembered material, the model-state marker), the material, the
// texture layers and the primitive groups.

#include <cstdint>

#include "render3d/draw_list.h"
#include "render3d/model_records.h"

namespace kwal {

struct MeshDrawState {
  uint32_t last_mesh_flags = 0;
  uint32_t material_keys[kMaterialKeyCount] = {};
  bool material_known = false;
  uint32_t last_texture_factor = 0;
  // The flags of the last primitive group drawn, or -1 while the per-model
  // state is unknown; and its copy kept by the end of KzDrawObject.
  int64_t model_state_marker = -1;
  int64_t saved_marker = -1;
  ModelAlphaOverride alpha_override;
  // Texture stages the current mesh uses, and whether the first unused one
  // carries the override alpha.
  int32_t stages_used = 0;
  bool override_stage_set = false;
  // The matrix-list slot of the world matrix captured by this KzDrawObject
  // call (-1: none yet).
  int32_t world_slot = -1;
};

MeshDrawState& GetMeshDrawState();

// Per-model state reset before the first mesh of a model: the mesh's texture
// factor is sent, the material and the stage texture matrices are forgotten,
// and the last flags are made to differ from this mesh's in every bit.
void BeginModel(const Kz3DMesh& mesh);
// Source and destination blend from the codes in bits 7-10 and 11-14 of a
// mesh flags or blend word; unknown codes leave their state unchanged.
void ApplyBlendCodes(uint32_t word);
// The mesh with its material, layers and groups.
void DrawMesh(const Kz3DMesh& mesh);

// Parts of DrawMesh, in draw_list_layers.cpp and draw_list_groups.cpp.
void SetMeshLayers(const Kz3DMesh& mesh);
// The device texture a layer binds (its cube, mip chain or plain image).
platform::GfxBaseTexture* LayerDeviceTexture(const LayerTexture& texture);
void DrawMeshGroups(const Kz3DMesh& mesh);

}  // namespace kwal
