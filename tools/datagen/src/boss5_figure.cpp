#include "boss5_figure.h"

#include <cmath>
#include <numbers>

#include "app/models/body_table.h"
#include "app/models/model_groups.h"
#include "dds_writer.h"
#include "demo_models.h"
#include "texture_pictures.h"

namespace kwal::datagen {
namespace {

constexpr float kScale = 2.5f;
constexpr int kArmour = 0;
constexpr int kFace = 1;
constexpr int kCore = 2;
constexpr int32_t kFirstLightModel = 4702;
constexpr int kLightCount = 21;

Vec3 Scaled(const Vec3& v) { return {v.x * kScale, v.y * kScale, v.z * kScale}; }

FigureBone ScaledBone(const FigureBone& bone) {
  FigureBone scaled = bone;
  scaled.joint = Scaled(bone.joint);
  scaled.low = Scaled(bone.low);
  scaled.high = Scaled(bone.high);
  return scaled;
}

// In the chest's space: the core's centre on the chest's front.
constexpr float kCoreHeight = 1.4f * kScale;
constexpr float kChestFront = 1.1f * kScale;
// In the face's space: the visor's height and the face's front.
constexpr float kVisorLow = 1.2f * kScale;
constexpr float kVisorHigh = 1.5f * kScale;
constexpr float kFaceFront = 1.3f * kScale;

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000 | r << 16 | g << 8 | b; }

Picture Solid(uint32_t colour) { return CheckerPicture(16, 16, 4, colour, colour); }

// The light's brightness across its 21 frames: a pulse, brightest in the
// middle, so that the light seems to run as its frames pass along the tags.
float LightLevel(int i) {
  return std::sin(std::numbers::pi_v<float> * static_cast<float>(i + 1) /
                  static_cast<float>(kLightCount + 1));
}

Picture LightPicture(int i) {
  const float level = LightLevel(i);
  const auto channel = [&](float low, float high) {
    return static_cast<uint32_t>(low + (high - low) * level);
  };
  return CheckerPicture(16, 16, 4, Rgb(channel(20, 200), channel(60, 255), channel(90, 255)),
                        Rgb(channel(20, 160), channel(50, 230), channel(80, 255)));
}

MeshSource StripMesh(int tag, const Vec3& low, const Vec3& high, const std::string& texture) {
  MeshSource mesh = BoxModel("strip_" + std::to_string(tag), low, high, texture).meshes[0];
  // The strips glow whatever the scene's lights do.
  mesh.material.Emissive = {0.8f, 0.8f, 0.8f, 1.0f};
  return mesh;
}

// A ring of strips round the core, the first at the top, going clockwise.
ModelSource ChestStrips(const std::vector<std::string>& textures) {
  ModelSource model;
  model.name = "boss5_chest_strips";
  constexpr float kRadius = 1.05f * kScale;
  constexpr float kHalf = 0.18f * kScale;
  for (int tag = 0; tag < kBoss5ChestStrips; ++tag) {
    const float angle = std::numbers::pi_v<float> / 2.0f -
                        2.0f * std::numbers::pi_v<float> * static_cast<float>(tag) / kBoss5ChestStrips;
    const Vec3 centre = {kRadius * std::cos(angle), kCoreHeight + kRadius * std::sin(angle), kChestFront};
    model.meshes.push_back(StripMesh(tag, {centre.x - kHalf, centre.y - kHalf, centre.z},
                                     {centre.x + kHalf, centre.y + kHalf, centre.z + 0.3f},
                                     textures[static_cast<size_t>(tag)]));
  }
  return model;
}

// A visor of strips across the face, from its left (+x) to its right.
ModelSource FaceStrips(const std::vector<std::string>& textures) {
  ModelSource model;
  model.name = "boss5_face_strips";
  const int count = kBodyStripTextureCount - kBoss5ChestStrips;
  constexpr float kStep = 0.3f * kScale;
  constexpr float kHalf = 0.13f * kScale;
  for (int i = 0; i < count; ++i) {
    const int tag = kBoss5ChestStrips + i;
    const float x = kStep * (static_cast<float>(count - 1) / 2.0f - static_cast<float>(i));
    model.meshes.push_back(StripMesh(tag, {x - kHalf, kVisorLow, kFaceFront},
                                     {x + kHalf, kVisorHigh, kFaceFront + 0.3f},
                                     textures[static_cast<size_t>(tag)]));
  }
  return model;
}

bool AddModel(Kz3DNode* node, const ModelSource& source) {
  if (node == nullptr || node->model_count >= kNodeModelSlots) return false;
  Kz3DModel* model = BuildModel(source);
  if (model == nullptr) return false;
  node->models[node->model_count++] = model;
  return true;
}

}  // namespace

std::vector<FigureBone> Boss5BodyBones() {
  std::vector<FigureBone> bones;
  for (const FigureBone& bone : kFigureBones) {
    bones.push_back(ScaledBone(bone));
    // The limbs are grey, like the face: red is the core's.
    if (bones.back().texture == kCore) bones.back().texture = kFace;
  }
  bones[1].name = "j_mune_b";
  // The weak point: a core set into the chest's front; the neck keeps its
  // place above the chest.
  bones[2] = {
      "j_core", 1, {0, kCoreHeight, kChestFront}, Scaled({-0.45f, -0.45f, 0}), Scaled({0.45f, 0.45f, 0.4f}),
      kCore};
  bones[3].joint = {0, 2.8f * kScale - kCoreHeight + 0.4f * kScale, -kChestFront};
  bones[3].texture = kArmour;
  // Two fins on the back and a horn.
  bones.push_back({"j_lhire", 1, Scaled({1.4f, 2.2f, -1.1f}), Scaled({0, -0.6f, -0.1f}),
                   Scaled({3.0f, 0.6f, 0.1f}), kArmour});
  bones.push_back({"j_rhire", 1, Scaled({-1.4f, 2.2f, -1.1f}), Scaled({-3.0f, -0.6f, -0.1f}),
                   Scaled({0, 0.6f, 0.1f}), kArmour});
  bones.push_back({"j_tuno", 4, Scaled({0, 2.2f, 0.3f}), Scaled({-0.15f, 0, -0.15f}),
                   Scaled({0.15f, 1.6f, 0.15f}), kCore});
  return bones;
}

std::vector<std::vector<uint8_t>> Boss5BodyTextureFiles() {
  // Dark violet armour, a grey face and a red core.
  return WriteDxt1Files({CheckerPicture(64, 64, 8, Rgb(70, 40, 90), Rgb(50, 28, 66)),
                         CheckerPicture(64, 64, 16, Rgb(120, 120, 130), Rgb(90, 90, 100)),
                         CheckerPicture(64, 64, 8, Rgb(230, 40, 30), Rgb(180, 20, 20))});
}

std::vector<std::vector<uint8_t>> Boss5StripTextureFiles() {
  return WriteDxt1Files(std::vector<Picture>(kBodyStripTextureCount, Solid(Rgb(16, 24, 40))));
}

bool AddBoss5LightStrips(Kz3DNode* figure, const std::vector<std::string>& strip_textures) {
  if (figure == nullptr || strip_textures.size() != kBodyStripTextureCount) return false;
  return AddModel(Kz3DNodeFind(figure, "j_mune_b"), ChestStrips(strip_textures)) &&
         AddModel(Kz3DNodeFind(figure, "j_kao"), FaceStrips(strip_textures));
}

namespace {

// Light i's texture index in its bank: after the bank's item texture (0).
int32_t LightTextureIndex(int i) {
  const int32_t bank = ModelBankOf(kFirstLightModel + i);
  int32_t index = 1;
  for (int j = 0; j < i; ++j) index += ModelBankOf(kFirstLightModel + j) == bank ? 1 : 0;
  return index;
}

}  // namespace

std::vector<EnemyItemModel> Boss5LightModels() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (int i = 0; i < kLightCount; ++i) {
    const int32_t bank = ModelBankOf(kFirstLightModel + i);
    const std::string texture = BankTextureName(bank, FirstTextureOfGroup(bank) + LightTextureIndex(i));
    models.push_back({kFirstLightModel + i, BoxModel("boss5_light_" + std::to_string(i),
                                                     {-0.5f, -0.5f, -0.05f}, {0.5f, 0.5f, 0.05f}, texture)});
  }
  return models;
}

std::vector<BankTextureFile> Boss5LightBankTextures(int32_t group) {
  InitModelGroupTable();
  std::vector<BankTextureFile> files;
  for (int i = 0; i < kLightCount; ++i) {
    if (ModelBankOf(kFirstLightModel + i) != group) continue;
    const std::optional<std::vector<uint8_t>> dds = WriteDds(LightPicture(i), platform::D3DFMT_DXT1);
    if (!dds) return {};
    files.push_back({LightTextureIndex(i), "boss5_light_" + std::to_string(i) + ".dds", *dds});
  }
  return files;
}

}  // namespace kwal::datagen
