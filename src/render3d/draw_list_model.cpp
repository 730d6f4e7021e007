/*
 * Walks the meshes of a model and either draws each one on the spot or queues it with a depth key
 * and a captured world matrix. KzDrawObject makes that choice through MustQueue; KzModelDrawOrder
 * asks the same question without drawing, so both must keep using the one test. The alpha
 * override, the world slot and the model-state marker live in the shared MeshDrawState. The marker
 * links successive calls: KzDrawObject saves and clears it at its end, and KzKeepModelState must
 * come between two calls to carry it over.
 */
#include "render3d/draw_list_model.h"

#include <algorithm>

#include "engine/frame_pacer.h"
#include "render3d/draw_list_mesh.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/render_core_transforms.h"

namespace kwal {

namespace {

// Shifted right by 7 and masked with 15 this gives source code 2; shifted by 11 it gives
// destination code 3.
constexpr uint32_t kOverrideBlendWord = 0x1900;  // source alpha, inverse source alpha
constexpr uint32_t kBlendDecidingFlags = kMeshDepthOnly | kMeshAlphaCutOut | kMeshTranslucent;

bool MustQueue(const MeshDrawState& state, const Kz3DMesh& mesh) {
  return KzOverlayDraw != 0 || KzDeferModels != 0 || state.alpha_override.active ||
         (mesh.flags & kMeshTranslucent) != 0;
}

// The view depth of the mesh: the third column of world x view applied to the
// bounding centre (or the origin), plus the depth bias. The recorded view has
// its z column negated, so the key grows with the distance in front.
float DepthKey(const Kz3DMesh& mesh, const platform::D3DMATRIX& world, const platform::D3DMATRIX* view) {
  const platform::D3DMATRIX& v = view != nullptr ? *view : platform::kIdentityMatrix;
  float column[4];
  // Only the third column of the product is needed. A world that just moves by 5 along z, with no
  // view, gives 0, 0, 1, 5, so a centre at (0, 0, 2) has the key 7 before the bias.
  for (int r = 0; r < 4; ++r) {
    column[r] = world.m[r][0] * v.m[0][2] + world.m[r][1] * v.m[1][2] + world.m[r][2] * v.m[2][2] +
                world.m[r][3] * v.m[3][2];
  }
  float key = column[3];
  if (mesh.radius > 0.0f) {
    key = mesh.centre.x * column[0] + mesh.centre.y * column[1] + mesh.centre.z * column[2] + column[3];
  }
  return key + mesh.depth_bias;
}

bool QueueModelMesh(MeshDrawState& state, const Kz3DMesh& mesh) {
  // A full list refuses (and reports) before a matrix slot is spent.
  if (KzDrawListCount() >= kDrawListEntries) return QueueMesh(&mesh, -1, 0.0f, state.alpha_override);
  // Captured on the first queued mesh, so a call that queues nothing spends no slot. After a
  // failed capture the slot stays negative and the next mesh tries again.
  if (state.world_slot < 0) {
    state.world_slot = KzCaptureWorldMatrix();
    if (state.world_slot < 0) return false;
  }
  const platform::D3DMATRIX* world = KzMatrixListSlot(state.world_slot);
  const float key = DepthKey(mesh, *world, KzMatrixListSlot(KzCurrentViewIndex()));
  return QueueMesh(&mesh, state.world_slot, key, state.alpha_override);
}

void SetMeshBlendStates(const Kz3DMesh& mesh) {
  if ((mesh.flags & kMeshDepthOnly) != 0) {
    // Only depth is written: source zero, destination one.
    KzSetAlphaBlendEnable(1);
    KzSetRenderState(platform::D3DRS_SRCBLEND, platform::D3DBLEND_ZERO);
    KzSetRenderState(platform::D3DRS_DESTBLEND, platform::D3DBLEND_ONE);
  } else if ((mesh.flags & kMeshAlphaCutOut) != 0) {
    KzSetAlphaBlendEnable(0);
    KzSetAlphaTestEnable(1);
    // With a reference of 1 only pixels of alpha 0 are rejected; 1 to 255 pass.
    KzSetRenderState(platform::D3DRS_ALPHAREF, 1);
    KzSetRenderState(platform::D3DRS_ALPHAFUNC, platform::D3DCMP_GREATEREQUAL);
  } else {
    KzSetAlphaBlendEnable(0);
    KzSetAlphaTestEnable(0);
  }
  // Comes last so that it overrides whichever branch ran above, depth-only meshes included.
  if (KzForceModelBlend != 0) {
    KzSetRenderState(platform::D3DRS_SRCBLEND, platform::D3DBLEND_SRCALPHA);
    KzSetRenderState(platform::D3DRS_DESTBLEND, platform::D3DBLEND_INVSRCALPHA);
    KzSetAlphaBlendEnable(1);
    KzSetAlphaTestEnable(1);
    KzSetRenderState(platform::D3DRS_ALPHAREF, 1);
    KzSetRenderState(platform::D3DRS_ALPHAFUNC, platform::D3DCMP_GREATEREQUAL);
  }
}

uint32_t FactorByte(float component) {
  // Clamped before the cast, because converting an out-of-range float to an unsigned integer is
  // undefined. The fraction is dropped: 0.5 gives 127, and 1.2 gives 255.
  return static_cast<uint32_t>(std::clamp(component * 255.0f, 0.0f, 255.0f));
}

}  // namespace

bool KzDrawObject(const Kz3DModel* model) {
  if (!IsDrawFrame() || model == nullptr || model->meshes == nullptr) return true;
  MeshDrawState& state = GetMeshDrawState();
  state.world_slot = -1;
  const bool marker_unknown = state.model_state_marker == -1;
  bool first_drawn = true;
  for (int32_t i = 0; i < model->mesh_count; ++i) {
    const Kz3DMesh& mesh = model->meshes[i];
    if (MustQueue(state, mesh)) {
      QueueModelMesh(state, mesh);
      continue;
    }
    // Runs at the first mesh drawn, not the first in the model, as queued meshes are skipped. It
    // must precede the flag comparison below, which its inverted flags force to set the blend
    // states.
    if (first_drawn && marker_unknown) BeginModel(mesh);
    first_drawn = false;
    if (((mesh.flags ^ state.last_mesh_flags) & kBlendDecidingFlags) != 0) SetMeshBlendStates(mesh);
    DrawMesh(mesh);
  }
  // Clearing the marker makes the next call begin afresh; the saved copy is what KzKeepModelState
  // puts back.
  state.saved_marker = state.model_state_marker;
  state.model_state_marker = -1;
  return true;
}

ModelDrawOrder KzModelDrawOrder(const Kz3DModel* model) {
  if (model == nullptr || model->meshes == nullptr) return ModelDrawOrder::kFree;
  if (KzForceModelBlend != 0) return ModelDrawOrder::kFixed;
  const MeshDrawState& state = GetMeshDrawState();
  ModelDrawOrder order = ModelDrawOrder::kFree;
  for (int32_t i = 0; i < model->mesh_count; ++i) {
    const Kz3DMesh& mesh = model->meshes[i];
    // A queued mesh is not tested for depth flags, and the loop goes on because a later mesh drawn
    // at once can still make the whole model kFixed.
    if (MustQueue(state, mesh)) {
      order = ModelDrawOrder::kQueues;
    } else if ((mesh.flags & kMeshDepthWrite) == 0 || (mesh.flags & kMeshDepthOnly) != 0) {
      return ModelDrawOrder::kFixed;
    }
  }
  return order;
}

const void* KzModelFirstTexture(const Kz3DModel* model) {
  if (model == nullptr || model->meshes == nullptr) return nullptr;
  for (int32_t i = 0; i < model->mesh_count; ++i) {
    const Kz3DMesh& mesh = model->meshes[i];
    // Layer 0 is enough to look at: SetMeshLayers stops at the first layer without a texture, so
    // an empty layer 0 means that the mesh binds none.
    if (mesh.layer_count > 0 && mesh.layers[0].texture != nullptr) return LayerDeviceTexture(*mesh.layers[0].texture);
  }
  return nullptr;
}

bool KzDrawObjectAlpha(const Kz3DModel* model, uint32_t blend_word, float alpha) {
  MeshDrawState& state = GetMeshDrawState();
  const ModelAlphaOverride saved = state.alpha_override;
  // An active override makes MustQueue true, so the call below queues the meshes and draws none at
  // once. The caller's own override is put back afterwards.
  state.alpha_override = {true, alpha, blend_word};
  KzDrawObject(model);
  state.alpha_override = saved;
  return true;
}

void KzSetModelAlpha(float alpha) { GetMeshDrawState().alpha_override = {true, alpha, kOverrideBlendWord}; }

void KzClearModelAlpha() { GetMeshDrawState().alpha_override.active = false; }

const ModelAlphaOverride& KzGetModelAlpha() { return GetMeshDrawState().alpha_override; }

void KzKeepModelState() {
  MeshDrawState& state = GetMeshDrawState();
  state.model_state_marker = state.saved_marker;
}

void KzForgetModelState() { GetMeshDrawState().model_state_marker = -1; }

bool KzModelSetFactorColor(Kz3DModel* model, float c1, float c2, float c3, float c4) {
  if (model == nullptr || model->meshes == nullptr) return false;
  // For example 1, 0.5, 0, 1 packs to 0xFF7F00FF.
  const uint32_t factor =
      (FactorByte(c1) << 24) | (FactorByte(c2) << 16) | (FactorByte(c3) << 8) | FactorByte(c4);
  for (int32_t i = 0; i < model->mesh_count; ++i) model->meshes[i].texture_factor = factor;
  return true;
}

}  // namespace kwal
