/*
 * Builds two models out of plain boxes: each starts as a one-box model textured from its own bank,
 * then gets further boxes appended to its first mesh.
 */
#include "boss2_models.h"

#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"

namespace kwal::datagen {
namespace {

constexpr int32_t kShaftModel = 2570;
constexpr int32_t kMinionModel = 3622;
constexpr float kHalfWidth = 70.0f;
constexpr float kWall = 4.0f;
constexpr float kHalfHeight = 100.0f;

std::string TextureOf(int32_t id) {
  const int32_t bank = ModelBankOf(id);
  return BankTextureName(bank, FirstTextureOfGroup(bank));
}

// Four walls facing the axis and a ledge on one of them: the ledges of
// successive segments pass the camera as it rides down.
ModelSource Shaft() {
  ModelSource model = BoxModel("boss2_shaft", {-kHalfWidth - kWall, -kHalfHeight, -kHalfWidth - kWall},
                               {-kHalfWidth, kHalfHeight, kHalfWidth + kWall}, TextureOf(kShaftModel));
  MeshSource& mesh = model.meshes.front();
  mesh.groups.push_back(BoxGroup({kHalfWidth, -kHalfHeight, -kHalfWidth - kWall},
                                 {kHalfWidth + kWall, kHalfHeight, kHalfWidth + kWall}));
  // The walls across z span only the 140 between the x walls, which already run out to 74 and fill
  // the corners, so no boxes overlap there.
  mesh.groups.push_back(BoxGroup({-kHalfWidth, -kHalfHeight, -kHalfWidth - kWall},
                                 {kHalfWidth, kHalfHeight, -kHalfWidth}));
  mesh.groups.push_back(BoxGroup({-kHalfWidth, -kHalfHeight, kHalfWidth}, {kHalfWidth, kHalfHeight, kHalfWidth + kWall}));
  // This ledge runs the whole -x wall with its top at height 0; the next is 60 long on the +x
  // wall, topped at 50. Both reach in to 58 from the axis, clear of the camera's eye at 40.
  mesh.groups.push_back(BoxGroup({-kHalfWidth, -4.0f, -kHalfWidth}, {-kHalfWidth + 12.0f, 0.0f, kHalfWidth}));
  mesh.groups.push_back(BoxGroup({kHalfWidth - 12.0f, 46.0f, -30.0f}, {kHalfWidth, 50.0f, 30.0f}));
  return model;
}

// A crouching little body of three blocks, about 6 across.
ModelSource Minion() {
  ModelSource model = BoxModel("boss2_minion", {-2.5f, -2.0f, -2.0f}, {2.5f, 2.0f, 2.0f}, TextureOf(kMinionModel));
  MeshSource& mesh = model.meshes.front();
  mesh.groups.push_back(BoxGroup({-1.5f, 2.0f, -1.5f}, {1.5f, 4.5f, 1.5f}));
  // The bar passes through the body and shows 1 unit on either side.
  mesh.groups.push_back(BoxGroup({-3.5f, -1.0f, -0.6f}, {3.5f, 0.2f, 0.6f}));
  return model;
}

}  // namespace

std::vector<EnemyItemModel> Boss2Models() {
  // Runs before the builders, because TextureOf looks up model groups for both.
  InitModelGroupTable();
  return {{kShaftModel, Shaft()}, {kMinionModel, Minion()}};
}

}  // namespace kwal::datagen
