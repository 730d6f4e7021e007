#include "render3d/node_draw.h"

#include "engine/frame_pacer.h"
#include "engine/matrix_stack.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_textures.h"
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

void DrawChain(Kz3DNode* node, const Vec3& inherited);

void DrawNode(Kz3DNode* node, const Vec3& inherited) {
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
    KzSetWorldMatrix(*KzGetCurrentMatrix());
    for (int32_t i = 0; i < node->model_count && i < kNodeModelSlots; ++i) {
      if (node->models[i] == nullptr || Kz3DNodeIsModelHidden(node, i)) continue;
      KzDrawObject(node->models[i]);
      KzKeepModelState();
    }
  }
  if (pushed_scale) KzPopMatrix();
  DrawChain(node->child, e);
  KzPopMatrix();
}

void DrawChain(Kz3DNode* node, const Vec3& inherited) {
  for (; node != nullptr; node = node->sibling) DrawNode(node, inherited);
}

}  // namespace

bool Kz3DModelDraw(Kz3DNode* node) {
  if (!IsDrawFrame()) return true;
  Kz3DNodeDraw(node, 1, 1, 1);
  KzForgetModelState();
  return true;
}

bool Kz3DNodeDraw(Kz3DNode* node, float sx, float sy, float sz) {
  if (node != nullptr) DrawNode(node, {sx, sy, sz});
  return true;
}

bool Kz3DNodeLoadTextures(Kz3DNode* node) { return ForEachModelOfTree(node, KzModelLoadTextures); }
bool Kz3DNodeRestoreTextures(Kz3DNode* node) { return ForEachModelOfTree(node, KzModelCreateTextures); }
bool Kz3DNodeReleaseTextures(Kz3DNode* node) { return ForEachModelOfTree(node, KzModelReleaseTextures); }

}  // namespace kwal
