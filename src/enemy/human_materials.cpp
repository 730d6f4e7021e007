/*
 * Walks a node tree, keeps one iterator per model and one record per mesh, and later swaps
 * textures through those records. Record appends, so several trees can be taken in one after
 * another before Wear is called.
 */
#include "enemy/human_materials.h"

namespace kwal {
namespace {

constexpr int kFirstStage = 0;

}  // namespace

void HumanMaterials::Record(Kz3DNode* tree) { RecordModels(tree); }

void HumanMaterials::RecordModels(Kz3DNode* node) {
  for (; node != nullptr; node = node->sibling) {
    for (int32_t m = 0; m < node->model_count && m < kNodeModelSlots; ++m) {
      if (node->models[m] == nullptr) continue;
      Kz3DMeshIter* iter = Kz3DMeshIterCreate(node->models[m]);
      if (iter == nullptr) continue;
      const std::size_t index = iterators_.size();
      iterators_.push_back(iter);
      while (Kz3DMesh* mesh = Kz3DMeshIterNext(iter)) {
        if (mesh->layer_count <= 0 || Kz3DMaterialIterSeek(kFirstStage, iter) == nullptr) continue;
        materials_.push_back(
            {index, Kz3DMeshIterIndex(iter), kFirstStage, Kz3DMaterialSetTexture(iter, nullptr)});
      }
    }
    // Siblings are handled by the loop and children by recursion, so the call depth follows the
    // depth of the tree.
    RecordModels(node->child);
  }
}

Kz3DMeshIter* HumanMaterials::Seek(const Material& material) {
  Kz3DMeshIter* iter = iterators_[material.iterator];
  // All meshes of a model share one iterator, so it has to be moved to the recorded mesh and stage
  // before each texture change.
  if (Kz3DMeshIterSeek(material.mesh, iter) == nullptr) return nullptr;
  Kz3DMaterialIterSeek(material.stage, iter);
  return iter;
}

void HumanMaterials::Wear(LayerTexture* texture) {
  for (const Material& material : materials_) {
    if (Kz3DMeshIter* iter = Seek(material)) Kz3DMaterialSetTexture(iter, texture);
  }
}

void HumanMaterials::PutBack() {
  for (const Material& material : materials_) {
    if (Kz3DMeshIter* iter = Seek(material)) Kz3DMaterialSetTexture(iter, material.first_texture);
  }
}

void HumanMaterials::Release() {
  // PutBack seeks through the iterators, so it must run before they are freed.
  PutBack();
  for (Kz3DMeshIter* iter : iterators_) Kz3DMeshIterFree(iter);
  iterators_.clear();
  materials_.clear();
}

}  // namespace kwal
