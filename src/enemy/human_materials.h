#pragma once
// The materials of a human-type enemy's model, recorded once so that a
// texture set of the enemy controller can be worn over every one of them and
// the model's own textures put back: every mesh of both mesh lists (the two
// node trees drawn on alternate frames), by its first material stage. The
// trees belong to the model set's pool, so what was worn is put back before
// the enemy hands them back.

#include <cstddef>
#include <vector>

#include "render3d/mesh_iterators.h"
#include "render3d/node_tree.h"

namespace kwal {

class HumanMaterials {
 public:
  HumanMaterials() = default;
  HumanMaterials(const HumanMaterials&) = delete;
  HumanMaterials& operator=(const HumanMaterials&) = delete;
  ~HumanMaterials() { Release(); }

  // Every model of the tree (node, children, then siblings), each mesh that
  // has a material stage.
  void Record(Kz3DNode* tree);
  // Every recorded material shows `texture`.
  void Wear(LayerTexture* texture);
  // Every recorded material shows its own first texture again.
  void PutBack();
  // `EneHuman::RestoreTextures`: put back, then the iterators freed and the
  // record emptied.
  void Release();

  std::size_t Count() const { return materials_.size(); }

 private:
  struct Material {
    std::size_t iterator;
    int mesh;
    int stage;
    LayerTexture* first_texture;
  };
  Kz3DMeshIter* Seek(const Material& material);
  void RecordModels(Kz3DNode* node);

  std::vector<Kz3DMeshIter*> iterators_;
  std::vector<Material> materials_;
};

}  // namespace kwal
