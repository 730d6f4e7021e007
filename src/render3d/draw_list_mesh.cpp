/*
 * Draws a single mesh while sending the device as little state as it can. DrawMesh compares the
 * mesh with what MeshDrawState remembers of the one before, sends the material, depth write and
 * texture factor when they differ, then leaves the rest to SetMeshLayers and DrawMeshGroups.
 * BeginModel has to run first whenever the remembered values may no longer match the device,
 * because it spoils them so that the comparisons report a change.
 */
#include "render3d/draw_list_mesh.h"

#include <cstring>

#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"

namespace kwal {

namespace {

// Blend codes of the mesh flags and blend words to D3DBLEND values; codes 6
// to 15 leave the state as it is.
constexpr uint32_t kBlendCodeCount = 6;
constexpr uint32_t kSourceBlend[kBlendCodeCount] = {
    platform::D3DBLEND_ZERO,          // 0
    platform::D3DBLEND_ONE,           // 1
    platform::D3DBLEND_SRCALPHA,      // 2
    platform::D3DBLEND_INVSRCALPHA,   // 3
    platform::D3DBLEND_DESTCOLOR,     // 4
    platform::D3DBLEND_INVDESTCOLOR,  // 5
};
// Codes 4 and 5 take the colour of the opposite side, destination colour in the source table and
// source colour here, so one table cannot serve both.
constexpr uint32_t kDestBlend[kBlendCodeCount] = {
    platform::D3DBLEND_ZERO,         // 0
    platform::D3DBLEND_ONE,          // 1
    platform::D3DBLEND_SRCALPHA,     // 2
    platform::D3DBLEND_INVSRCALPHA,  // 3
    platform::D3DBLEND_SRCCOLOR,     // 4
    platform::D3DBLEND_INVSRCCOLOR,  // 5
};

bool MaterialChanged(const MeshDrawState& state, const Kz3DMesh& mesh) {
  if (!state.material_known) return true;
  if (((mesh.flags ^ state.last_mesh_flags) & kMeshMaterialVariantMask) != 0) return true;
  // The keys stand in for the material itself, so a material edited in place under the same keys
  // is not noticed here.
  return std::memcmp(state.material_keys, mesh.material_keys, sizeof state.material_keys) != 0;
}

void SendMaterial(MeshDrawState& state, const Kz3DMesh& mesh) {
  // The copy is scaled, so the mesh keeps its own alpha: 0.5 under an override of 0.5 is sent as
  // 0.25.
  platform::D3DMATERIAL8 material = mesh.material;
  if (state.alpha_override.active) {
    material.Diffuse.a *= state.alpha_override.alpha;
    // Folded into the remembered keys: the next mesh sends its own again.
    state.material_known = false;
  } else {
    std::memcpy(state.material_keys, mesh.material_keys, sizeof state.material_keys);
    state.material_known = true;
  }
  KzGetDevice()->SetMaterial(&material);
}

}  // namespace

MeshDrawState& GetMeshDrawState() {
  static MeshDrawState state;
  return state;
}

void BeginModel(const Kz3DMesh& mesh) {
  MeshDrawState& state = GetMeshDrawState();
  KzSetRenderState(platform::D3DRS_TEXTUREFACTOR, mesh.texture_factor);
  state.last_texture_factor = mesh.texture_factor;
  state.material_known = false;
  KzForgetTextureMatrices();
  state.last_mesh_flags = ~mesh.flags;
  // The unsigned 32-bit value widens to 64 bits without a sign, so it cannot equal -1, the unknown
  // marker: flags of 0 give 4294967295.
  if (mesh.group_count > 0 && mesh.groups != nullptr) state.model_state_marker = ~mesh.groups[0].flags;
}

void ApplyBlendCodes(uint32_t word) {
  const uint32_t source = (word >> kMeshSourceBlendShift) & 15;
  const uint32_t dest = (word >> kMeshDestBlendShift) & 15;
  if (source < kBlendCodeCount) KzSetRenderState(platform::D3DRS_SRCBLEND, kSourceBlend[source]);
  if (dest < kBlendCodeCount) KzSetRenderState(platform::D3DRS_DESTBLEND, kDestBlend[dest]);
}

void DrawMesh(const Kz3DMesh& mesh) {
  if (KzGetDevice() == nullptr) return;
  MeshDrawState& state = GetMeshDrawState();
  const uint32_t flags = mesh.flags;
  // Right after BeginModel this is 0xFFFFFFFF, so each test of a changed bit below passes for the
  // first mesh.
  const uint32_t changed = flags ^ state.last_mesh_flags;

  if (state.alpha_override.active || MaterialChanged(state, mesh)) SendMaterial(state, mesh);
  if ((changed & kMeshDepthWrite) != 0) KzSetZWriteEnable((flags & kMeshDepthWrite) != 0 ? 1 : 0);
  if (!KzIsFogRequested()) {
    KzSetRenderState(platform::D3DRS_FOGENABLE, 0);
  } else if ((changed & kMeshUnfogged) != 0) {
    KzSetRenderState(platform::D3DRS_FOGENABLE, (flags & kMeshUnfogged) != 0 ? 0 : 1);
  }
  // Depth bias is kept in the shadow only; it never reaches the device.
  KzSetRenderState(platform::D3DRS_ZBIAS, (flags >> kMeshDepthBiasShift) & 15);
  // Stored only now, since MaterialChanged above also compares with the previous mesh's flags.
  state.last_mesh_flags = flags;
  // A mesh without layers leaves both the device value and the remembered one alone, so the two
  // still agree for the next mesh.
  if (mesh.layer_count > 0 && mesh.texture_factor != state.last_texture_factor) {
    KzSetRenderState(platform::D3DRS_TEXTUREFACTOR, mesh.texture_factor);
    state.last_texture_factor = mesh.texture_factor;
  }

  // Specular is switched off for the mesh only; the device's value comes back
  // after it, so every specular-off mesh is tested on its own.
  uint32_t specular = 0;
  const bool specular_known = KzGetRenderState(platform::D3DRS_SPECULARENABLE, &specular);
  if (specular_known && specular != 0 && (flags & kMeshSpecularOff) != 0) {
    KzSetRenderState(platform::D3DRS_SPECULARENABLE, 0);
  }

  SetMeshLayers(mesh);
  DrawMeshGroups(mesh);

  if (specular_known) KzSetRenderState(platform::D3DRS_SPECULARENABLE, specular);
}

}  // namespace kwal
