#include "render3d/node_draw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/frame_pacer.h"
#include "engine/matrix_stack.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_textures.h"
#include "render3d/render_core_states.h"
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
// hidden), with the world matrix its node draws under.
struct NodeModelDraw {
  Matrix4 world;
  const Kz3DNode* node;
  const Kz3DModel* model;
};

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
    bool any_shown = false;
    for (int32_t i = 0; i < node->model_count && i < kNodeModelSlots; ++i) {
      if (node->models[i] == nullptr || Kz3DNodeIsModelHidden(node, i)) continue;
      any_shown = true;
      if (recorded != nullptr) {
        recorded->push_back({world, node, node->models[i]});
        continue;
      }
      KzDrawObject(node->models[i]);
      KzKeepModelState();
    }
    if (recorded != nullptr && !any_shown) recorded->push_back({world, node, nullptr});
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
void ReplayDraws(const std::vector<NodeModelDraw>& draws, const std::vector<uint32_t>& order) {
  const Kz3DNode* current = nullptr;
  for (const uint32_t index : order) {
    const NodeModelDraw& draw = draws[index];
    if (draw.node != current) KzSetWorldMatrix(draw.world);
    current = draw.node;
    if (draw.model == nullptr) continue;
    KzDrawObject(draw.model);
    KzKeepModelState();
  }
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

// The tree's models grouped by the texture they bind first, so that a body
// whose nodes take turns between textures binds each only once. Models that
// queue meshes come first, in tree order, so that the draw list gets its
// entries in the same order as before; the rest follow group by group, each
// group in tree order. Empty when the models must keep the tree's order.
// The lists are the draw's scratch, kept between draws (every body of a
// crowd comes here each frame).
void TextureGroupedOrder(const std::vector<NodeModelDraw>& draws, std::vector<uint32_t>* order,
                         std::vector<const void*>* textures, std::vector<size_t>* group_of) {
  order->clear();
  textures->clear();
  group_of->assign(draws.size(), SIZE_MAX);
  for (uint32_t i = 0; i < draws.size(); ++i) {
    if (draws[i].model == nullptr) continue;
    const ModelDrawOrder model_order = KzModelDrawOrder(draws[i].model);
    if (model_order == ModelDrawOrder::kFixed) {
      order->clear();
      return;
    }
    if (model_order == ModelDrawOrder::kQueues) {
      order->push_back(i);
      continue;
    }
    const void* texture = KzModelFirstTexture(draws[i].model);
    const size_t group =
        static_cast<size_t>(std::find(textures->begin(), textures->end(), texture) - textures->begin());
    if (group == textures->size()) textures->push_back(texture);
    (*group_of)[i] = group;
  }
  for (size_t group = 0; group < textures->size(); ++group) {
    for (uint32_t i = 0; i < draws.size(); ++i) {
      if ((*group_of)[i] == group) order->push_back(i);
    }
  }
}

struct ModelDrawScratch {
  std::vector<NodeModelDraw> draws;
  std::vector<uint32_t> order;
  std::vector<const void*> textures;
  std::vector<size_t> group_of;
};

ModelDrawScratch& Scratch() {
  static ModelDrawScratch scratch;
  return scratch;
}

}  // namespace

bool Kz3DModelDraw(Kz3DNode* node) {
  if (!IsDrawFrame()) return true;
  if (node == nullptr) {
    KzForgetModelState();
    return true;
  }
  ModelDrawScratch& scratch = Scratch();
  std::vector<NodeModelDraw>& draws = scratch.draws;
  draws.clear();
  DrawNode(node, {1, 1, 1}, &draws);
  std::vector<uint32_t>& order = scratch.order;
  order.clear();
  if (DepthTestMakesOrderFree()) TextureGroupedOrder(draws, &order, &scratch.textures, &scratch.group_of);
  if (order.empty()) {
    order.resize(draws.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    ReplayDraws(draws, order);
  } else {
    ReplayDraws(draws, order);
    // Later drawing finds the world matrix the tree's last node left.
    if (!draws.empty() && draws[order.back()].node != draws.back().node) KzSetWorldMatrix(draws.back().world);
  }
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
