/*
 * Makes the solver object for a kind from its tables and hands it out only once its model is
 * bound. The solver decides the vertex size the model must have and the number of copies taken.
 */
#include "world/cloth/create_cloth.h"

#include "platform/log.h"
#include "world/cloth/cloth_solvers.h"

namespace kwal {
namespace {

constexpr std::uint32_t kColourVertexSize = 40;
constexpr std::uint32_t kPlainVertexSize = 32;

}  // namespace

std::unique_ptr<ICloth> CreateCloth(std::int32_t kind) {
  const ClothKind* row = GetClothKind(kind);
  const ClothShape* shape = GetClothShape(kind);
  if (row == nullptr || shape == nullptr) {
    platform::LogDebug("cloth: kind %d is not one of the cloth kinds", kind);
    return nullptr;
  }
  std::unique_ptr<ClothSheet> cloth;
  std::uint32_t vertex_size = kPlainVertexSize;
  // Two copies let `SwapCopies` alternate between them; the vertex colour solver never swaps, so
  // it takes one.
  int copies = 2;
  switch (row->solver) {
    case ClothSolver::kVertexColour:
      cloth = std::make_unique<CClothVertexColorSetNormal>(*shape, row->damping);
      vertex_size = kColourVertexSize;
      copies = 1;
      break;
    case ClothSolver::kCollision: {
      const ClothColliderTable& table = GetClothColliderTable();
      cloth = std::make_unique<CClothSetNormalWithCollision>(
          *shape, row->damping, std::make_unique<ClothColliderSet>(table.rest, table.polygons));
      break;
    }
    case ClothSolver::kTwoMeshes:
      cloth = std::make_unique<CClothSetNormalWithMat2>(*shape, row->damping);
      break;
  }
  // On failure the cloth is destroyed here, and its destructor releases the copies already taken.
  if (!cloth->BindModel(kind, row->model, copies, vertex_size)) return nullptr;
  return cloth;
}

}  // namespace kwal
