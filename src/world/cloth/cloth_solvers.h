#pragma once
// The three cloth solvers. `CClothVertexColorSetNormal` scrolls the v
// texture coordinate of its one mesh (the enemies' cloth pieces);
// `CClothSetNormalWithCollision` drapes over the body's colliders and a
// sphere about the neck; `CClothSetNormalWithMat2` writes two meshes. The
// two last write one of two model copies each frame and draw it while the
// other keeps the frame before.

#include <memory>

#include "world/cloth/cloth_colliders.h"
#include "world/cloth/cloth_sheet.h"

namespace kwal {

class CClothVertexColorSetNormal : public ClothSheet {
 public:
  CClothVertexColorSetNormal(const ClothShape& shape, float damping);
  void Simulate(const Matrix4& bone) override;

  float scroll;
};

class CClothSetNormalWithCollision : public ClothSheet {
 public:
  CClothSetNormalWithCollision(const ClothShape& shape, float damping, std::unique_ptr<ClothColliderSet> colliders);
  void Simulate(const Matrix4& bone) override;

  bool collided(std::size_t i) const { return collided_[i]; }

 private:
  void CollideWithBody(std::size_t i);
  void PushOutOfSphere(const Matrix4& bone);

  std::unique_ptr<ClothColliderSet> colliders_;
  std::vector<bool> collided_;
};

class CClothSetNormalWithMat2 : public ClothSheet {
 public:
  using ClothSheet::ClothSheet;
  void Simulate(const Matrix4& bone) override;
};

}  // namespace kwal
