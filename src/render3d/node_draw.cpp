#include "render3d/node_draw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/frame_pacer.h"
#include "engine/matrix_stack.h"
#include "render3d/body_draws.h"
#include "render3d/draw_list_mesh.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_textures.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/render_core_transforms.h"

namespace kwal {

namespace {

template <class Function>
bool ForEachModel(Kz3DNode* node, Function function) {
  bool all = true;
  for (; node != nullptr; node = node->sibling) {
    for (int32_t i = 0; i < node->model_count && i < kNodeModelSlots; ++i) {
      if (node->models[i] != nullptr) all = function(node->models[i]) && all;
    }
    all = ForEachModel(node->child, function) && all;
  }
  return all;
}

// The node's tree only: its own siblings are not part of it.
template <class Function>
bool ForEachModelOfTree(Kz3DNode* root, Function function) {
  if (root == nullptr) return false;
  Kz3DNode* sibling = root->sibling;
  root->sibling = nullptr;
  const bool all = ForEachModel(root, function);
  root->sibling = sibling;
  return all;
}

// One model of a body's tree (or, with no model, a node whose models are all
// hidden), with the world matrix its node draws under. `node` numbers the
// node among all recorded ones, so that one tree drawn twice, or a tree freed
// and another made in its place, never passes for the same node.
struct NodeModelDraw {
  Matrix4 world;
  uint32_t node;
  const Kz3DModel* model;
};

// The drawing switches the models read when drawn.
struct DrawSwitches {
  uint8_t values[6];
  bool operator==(const DrawSwitches&) const = default;
};

DrawSwitches CurrentSwitches() {
  return {{KzOverlayDraw, KzDeferModels, KzForceModelBlend, KzSecondPass, KzPointSample2D, KzUseDeviceBuffers}};
}

void SetSwitches(const DrawSwitches& switches) {
  KzOverlayDraw = switches.values[0];
  KzDeferModels = switches.values[1];
  KzForceModelBlend = switches.values[2];
  KzSecondPass = switches.values[3];
  KzPointSample2D = switches.values[4];
  KzUseDeviceBuffers = switches.values[5];
}

// The bodies recorded and not drawn yet, in drawing order.
struct PendingBodies {
  std::vector<NodeModelDraw> draws;
  size_t last_body_start = 0;
  uint32_t next_node = 0;
  DrawSwitches switches{};
};

PendingBodies& Pending() {
  static PendingBodies pending;
  return pending;
}

void DrawChain(Kz3DNode* node, const Vec3& inherited, std::vector<NodeModelDraw>* recorded);

// Draws the node's models at once, or only records them when `recorded` is
// given.
void DrawNode(Kz3DNode* node, const Vec3& inherited, std::vector<NodeModelDraw>* recorded) {
  const Vec3 e = {node->subtree_scale.x * inherited.x, node->subtree_scale.y * inherited.y,
                  node->subtree_scale.z * inherited.z};
  const bool scaled = e.x != 1.0f || e.y != 1.0f || e.z != 1.0f;
  if ((node->transform_flags & (kNodeRebuildPending | kNodeScalePending)) != 0) {
    KzPushIdentity();
    Kz3DNodeApplyTransform(node, inherited.x, inherited.y, inherited.z);
    KzStoreMatrix(&node->local);
    KzPopMatrix();
  }
  // A full model-view stack ends the branch here rather than drawing it in
  // the wrong place.
  if (!KzPushMatrix(nullptr)) return;
  KzMultMatrix(node->local);
  const bool pushed_scale = scaled && KzPushMatrix(nullptr);
  if (pushed_scale) KzScale(e.x, e.y, e.z);
  if (node->model_count > 0) {
    const Matrix4& world = *KzGetCurrentMatrix();
    if (recorded == nullptr) KzSetWorldMatrix(world);
    const uint32_t serial = Pending().next_node++;
    bool any_shown = false;
    for (int32_t i = 0; i < node->model_count && i < kNodeModelSlots; ++i) {
      if (node->models[i] == nullptr || Kz3DNodeIsModelHidden(node, i)) continue;
      any_shown = true;
      if (recorded != nullptr) {
        recorded->push_back({world, serial, node->models[i]});
        continue;
      }
      KzDrawObject(node->models[i]);
      KzKeepModelState();
    }
    if (recorded != nullptr && !any_shown) recorded->push_back({world, serial, nullptr});
  }
  if (pushed_scale) KzPopMatrix();
  DrawChain(node->child, e, recorded);
  KzPopMatrix();
}

void DrawChain(Kz3DNode* node, const Vec3& inherited, std::vector<NodeModelDraw>* recorded) {
  for (; node != nullptr; node = node->sibling) DrawNode(node, inherited, recorded);
}

// Draws the recorded models in the order given, each node's world matrix
// sent when the node changes, as drawing straight from the tree does.
void ReplayDraws(const NodeModelDraw* draws, const std::vector<uint32_t>& order) {
  uint32_t current = UINT32_MAX;
  for (const uint32_t index : order) {
    const NodeModelDraw& draw = draws[index];
    if (draw.node != current) KzSetWorldMatrix(draw.world);
    current = draw.node;
    if (draw.model == nullptr) continue;
    KzDrawObject(draw.model);
    KzKeepModelState();
  }
}

std::vector<uint32_t> TreeOrder(size_t count) {
  std::vector<uint32_t> order(count);
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  return order;
}

// Depth testing with a strict or equal-passing less-than makes the picture of
// opaque, depth-writing draws independent of their order.
bool DepthTestMakesOrderFree() {
  uint32_t enabled = 0;
  uint32_t function = 0;
  if (!KzGetRenderState(platform::D3DRS_ZENABLE, &enabled) || enabled == 0) return false;
  if (!KzGetRenderState(platform::D3DRS_ZFUNC, &function)) return false;
  return function == platform::D3DCMP_LESS || function == platform::D3DCMP_LESSEQUAL;
}

// The models grouped by the texture they bind first, so that nodes taking
// turns between textures bind each only once. Models that queue meshes come
// first, in tree order, so that the draw list gets its entries in the same
// order as before; the rest follow group by group, each group in tree order.
// Empty when the models must keep the tree's order.
std::vector<uint32_t> TextureGroupedOrder(const NodeModelDraw* draws, size_t count) {
  std::vector<uint32_t> order;
  std::vector<const void*> textures;
  std::vector<size_t> group_of(count, SIZE_MAX);
  for (uint32_t i = 0; i < count; ++i) {
    if (draws[i].model == nullptr) continue;
    const ModelDrawOrder model_order = KzModelDrawOrder(draws[i].model);
    if (model_order == ModelDrawOrder::kFixed) return {};
    if (model_order == ModelDrawOrder::kQueues) {
      order.push_back(i);
      continue;
    }
    const void* texture = KzModelFirstTexture(draws[i].model);
    const size_t group = static_cast<size_t>(std::find(textures.begin(), textures.end(), texture) - textures.begin());
    if (group == textures.size()) textures.push_back(texture);
    group_of[i] = group;
  }
  for (size_t group = 0; group < textures.size(); ++group) {
    for (uint32_t i = 0; i < count; ++i) {
      if (group_of[i] == group) order.push_back(i);
    }
  }
  return order;
}

// Every model free to move among the other bodies' models: all drawn at once
// (nothing queued, whose queue order would change) under an order-free depth
// test.
bool BodyMayWait(const NodeModelDraw* draws, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (draws[i].model != nullptr && KzModelDrawOrder(draws[i].model) != ModelDrawOrder::kFree) return false;
  }
  return true;
}

// The models as drawing the tree straight away would leave the device, set
// again without drawing: after a regrouped replay the states a later model
// of the tree set last (its texture, material, world, stage states) hold
// again. Each body begins its models afresh, so the last body's alone decide.
void SetStatesOfTreeOrder(const NodeModelDraw* draws, size_t count) {
  MeshDrawState& state = GetMeshDrawState();
  state.draws_suppressed = true;
  KzForgetModelState();
  ReplayDraws(draws, TreeOrder(count));
  state.draws_suppressed = false;
}

// One body drawn now: regrouped where its models allow, else in tree order.
void DrawBody(const NodeModelDraw* draws, size_t count, bool regroup) {
  std::vector<uint32_t> order;
  if (regroup) order = TextureGroupedOrder(draws, count);
  if (order.empty()) {
    ReplayDraws(draws, TreeOrder(count));
    return;
  }
  ReplayDraws(draws, order);
  // Later drawing finds the world matrix the tree's last node left.
  if (count > 0 && draws[order.back()].node != draws[count - 1].node) KzSetWorldMatrix(draws[count - 1].world);
}

}  // namespace

namespace body_draws_detail {
bool pending = false;
}

void KzFlushBodyDraws() {
  body_draws_detail::pending = false;
  PendingBodies& pending = Pending();
  if (pending.draws.empty()) return;
  // The models draw as they would have when recorded: the switches of then,
  // no alpha override (a body under one is never held back).
  const DrawSwitches now = CurrentSwitches();
  SetSwitches(pending.switches);
  MeshDrawState& state = GetMeshDrawState();
  const ModelAlphaOverride alpha = state.alpha_override;
  state.alpha_override.active = false;
  KzForgetModelState();
  const std::vector<uint32_t> order = TextureGroupedOrder(pending.draws.data(), pending.draws.size());
  ReplayDraws(pending.draws.data(), order);
  if (order != TreeOrder(pending.draws.size())) {
    SetStatesOfTreeOrder(pending.draws.data() + pending.last_body_start,
                         pending.draws.size() - pending.last_body_start);
  }
  KzForgetModelState();
  state.alpha_override = alpha;
  SetSwitches(now);
  pending.draws.clear();
}

void KzFlushBodyDrawsReading(const Kz3DModel* model) {
  if (!body_draws_detail::pending) return;
  const std::vector<NodeModelDraw>& draws = Pending().draws;
  if (std::any_of(draws.begin(), draws.end(), [model](const NodeModelDraw& draw) { return draw.model == model; })) {
    KzFlushBodyDraws();
  }
}

void KzDiscardBodyDraws() {
  body_draws_detail::pending = false;
  Pending().draws.clear();
}

bool Kz3DModelDraw(Kz3DNode* node) {
  if (!IsDrawFrame()) return true;
  if (node == nullptr) {
    KzForgetModelState();
    return true;
  }
  // Pending bodies passed the depth test's check, and its states cannot have
  // changed since (that would have drawn them).
  const bool held = body_draws_detail::pending;
  const bool order_free = held || DepthTestMakesOrderFree();
  PendingBodies& pending = Pending();
  const size_t start = pending.draws.size();
  DrawNode(node, {1, 1, 1}, &pending.draws);
  const NodeModelDraw* body = pending.draws.data() + start;
  const size_t count = pending.draws.size() - start;
  const DrawSwitches switches = CurrentSwitches();
  if (order_free && (held ? switches == pending.switches : KzGetDevice() != nullptr) &&
      BodyMayWait(body, count)) {
    pending.switches = switches;
    pending.last_body_start = start;
    body_draws_detail::pending = true;
    KzForgetModelState();
    return true;
  }
  // This body draws now, after the ones held back before it.
  std::vector<NodeModelDraw> own(body, body + count);
  pending.draws.resize(start);
  KzFlushBodyDraws();
  DrawBody(own.data(), own.size(), order_free);
  KzForgetModelState();
  return true;
}

bool Kz3DNodeDraw(Kz3DNode* node, float sx, float sy, float sz) {
  if (node != nullptr) DrawNode(node, {sx, sy, sz}, nullptr);
  return true;
}

bool Kz3DNodeLoadTextures(Kz3DNode* node) { return ForEachModelOfTree(node, KzModelLoadTextures); }
bool Kz3DNodeRestoreTextures(Kz3DNode* node) { return ForEachModelOfTree(node, KzModelCreateTextures); }
bool Kz3DNodeReleaseTextures(Kz3DNode* node) { return ForEachModelOfTree(node, KzModelReleaseTextures); }

}  // namespace kwal
