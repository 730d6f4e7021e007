#include "boss3_figures.h"

#include <optional>

#include "dds_writer.h"
#include "texture_pictures.h"

namespace kwal::datagen {
namespace {

constexpr int kBody = 0;
constexpr int kHead = 1;
constexpr int kSkin = 2;
constexpr Vec3 kNoBox = {0, 0, 0};

FigureBone Bone(int index, const Vec3& joint, const Vec3& low, const Vec3& high, int texture) {
  return {kFigureBones[index].name, kFigureBones[index].parent, joint, low, high, texture};
}

std::vector<FigureBone> Unboxed() {
  std::vector<FigureBone> bones(kFigureBoneCount);
  for (int i = 0; i < kFigureBoneCount; ++i) bones[i] = Bone(i, {0, 0, 0}, kNoBox, kNoBox, kSkin);
  return bones;
}

// The mouth faces +z from the flower's centre: the pod round the root, the
// upper lip on bone 1 and the lower on bone 17 (both hinged at the pod's
// front rim, so that the motion opens them), the bulb inside on bone 4.
std::vector<FigureBone> FlowerFaceBones() {
  std::vector<FigureBone> bones = Unboxed();
  // clang-format off
  bones[0]  = Bone(0,  {0, 0, 0},        {-3.2f, -3.2f, -3.0f}, {3.2f, 3.2f, 0.5f},  kBody);
  bones[1]  = Bone(1,  {0, 0.3f, 0.5f},  {-2.8f, 0, 0},         {2.8f, 1.4f, 3.2f},  kSkin);
  bones[4]  = Bone(4,  {0, 0, 0.5f},     {-1.3f, -1.3f, 0},     {1.3f, 1.3f, 2.2f},  kHead);
  bones[17] = Bone(17, {0, -0.3f, 0.5f}, {-2.8f, -1.4f, 0},     {2.8f, 0, 3.2f},     kSkin);
  // clang-format on
  return bones;
}

// A stalk of three segments up bones 0 to 2, a bud on bone 4, a leaf of two
// parts on each arm chain and a clump of roots on the hips' bone.
std::vector<FigureBone> DecorationBones() {
  std::vector<FigureBone> bones = Unboxed();
  // clang-format off
  bones[0]  = Bone(0,  {0, 0, 0},        {-0.8f, 0, -0.8f},     {0.8f, 4.0f, 0.8f},  kBody);
  bones[1]  = Bone(1,  {0, 4.0f, 0},     {-0.6f, 0, -0.6f},     {0.6f, 4.0f, 0.6f},  kBody);
  bones[2]  = Bone(2,  {0, 4.0f, 0},     {-0.45f, 0, -0.45f},   {0.45f, 3.5f, 0.45f}, kBody);
  bones[3]  = Bone(3,  {0, 3.5f, 0},     kNoBox, kNoBox, kBody);
  bones[4]  = Bone(4,  {0, 0, 0},        {-1.5f, 0, -1.5f},     {1.5f, 3.0f, 1.5f},  kHead);
  bones[5]  = Bone(5,  {0.5f, 1.5f, 0},  kNoBox, kNoBox, kBody);
  bones[7]  = Bone(7,  {0, 0, 0},        {0, -0.1f, -0.9f},     {3.5f, 0.1f, 0.9f},  kSkin);
  bones[8]  = Bone(8,  {3.5f, 0, 0},     {0, -0.1f, -0.6f},     {2.2f, 0.1f, 0.6f},  kSkin);
  bones[11] = Bone(11, {-0.5f, 1.5f, 0}, kNoBox, kNoBox, kBody);
  bones[13] = Bone(13, {0, 0, 0},        {-3.5f, -0.1f, -0.9f}, {0, 0.1f, 0.9f},     kSkin);
  bones[14] = Bone(14, {-3.5f, 0, 0},    {-2.2f, -0.1f, -0.6f}, {0, 0.1f, 0.6f},     kSkin);
  bones[17] = Bone(17, {0, 0, 0},        {-2.2f, -0.3f, -2.2f}, {2.2f, 0.4f, 2.2f},  kBody);
  // clang-format on
  return bones;
}

// The head faces +z from the chain's tip: a skull on the root, the upper
// jaw on bone 1 and the lower on bone 17, hinged at the skull's front so
// that the bite opens and shuts them.
std::vector<FigureBone> TentacleTipBones() {
  std::vector<FigureBone> bones = Unboxed();
  // clang-format off
  bones[0]  = Bone(0,  {0, 0, 0},        {-1.8f, -1.8f, -0.5f}, {1.8f, 1.8f, 2.5f},  kBody);
  bones[1]  = Bone(1,  {0, 0.2f, 2.5f},  {-1.5f, 0, 0},         {1.5f, 1.1f, 3.5f},  kHead);
  bones[17] = Bone(17, {0, -0.2f, 2.5f}, {-1.5f, -1.1f, 0},     {1.5f, 0, 3.5f},     kSkin);
  // clang-format on
  return bones;
}

// A trunk of three segments up bones 0, 1 and 5, a neck on bones 7 and 8,
// the spiked head on bone 10 and the torn ground round the foot on bone 17.
std::vector<FigureBone> RootBurstBones() {
  std::vector<FigureBone> bones = Unboxed();
  // clang-format off
  bones[0]  = Bone(0,  {0, 0, 0},        {-1.8f, 0, -1.8f},     {1.8f, 6.0f, 1.8f},  kBody);
  bones[1]  = Bone(1,  {0, 6.0f, 0},     {-1.5f, 0, -1.5f},     {1.5f, 6.0f, 1.5f},  kBody);
  bones[5]  = Bone(5,  {0, 6.0f, 0},     {-1.3f, 0, -1.3f},     {1.3f, 5.0f, 1.3f},  kBody);
  bones[6]  = Bone(6,  {0, 5.0f, 0},     kNoBox, kNoBox, kBody);
  bones[7]  = Bone(7,  {0, 0, 0},        {-1.1f, 0, -1.1f},     {1.1f, 4.0f, 1.1f},  kBody);
  bones[8]  = Bone(8,  {0, 4.0f, 0},     {-0.9f, 0, -0.9f},     {0.9f, 3.0f, 0.9f},  kBody);
  bones[9]  = Bone(9,  {0, 3.0f, 0},     kNoBox, kNoBox, kBody);
  bones[10] = Bone(10, {0, 0, 0},        {-2.5f, -0.5f, -2.5f}, {2.5f, 5.0f, 2.5f},  kHead);
  bones[17] = Bone(17, {0, 0, 0},        {-5.0f, -0.5f, -5.0f}, {5.0f, 1.0f, 5.0f},  kSkin);
  // clang-format on
  return bones;
}

}  // namespace

bool IsBoss3Body(int32_t body) { return body >= kFlowerFaceBody && body <= kRootBurstBody; }

std::vector<FigureBone> Boss3BodyBones(int32_t body) {
  switch (body) {
    case kFlowerFaceBody:
      return FlowerFaceBones();
    case kTentacleTipBody:
      return TentacleTipBones();
    case kRootBurstBody:
      return RootBurstBones();
    default:
      return DecorationBones();
  }
}

std::vector<std::vector<uint8_t>> Boss3BodyTextureFiles(int32_t body) {
  if (body == kFlowerFaceBody) {
    // A dark red pod, a yellow bulb and pink lips.
    return WriteDxt1Files({CheckerPicture(64, 64, 8, 0xFF801828, 0xFF601020),
                     CheckerPicture(64, 64, 16, 0xFFF0D030, 0xFFC0A010),
                     CheckerPicture(64, 64, 8, 0xFFF07090, 0xFFD05070)});
  }
  if (body == kTentacleTipBody) {
    // A purple-brown hide, pale jaws and a red gullet.
    return WriteDxt1Files({CheckerPicture(64, 64, 8, 0xFF604060, 0xFF483048),
                           CheckerPicture(64, 64, 16, 0xFFE0D0B0, 0xFFC0B090),
                           CheckerPicture(64, 64, 8, 0xFFC03040, 0xFFA02030)});
  }
  if (body == kRootBurstBody) {
    // A dark bark, a thorny brown head and the earth it tore up.
    return WriteDxt1Files({CheckerPicture(64, 64, 8, 0xFF503820, 0xFF3C2818),
                           CheckerPicture(64, 64, 16, 0xFF806040, 0xFF604020),
                           CheckerPicture(64, 64, 8, 0xFF403020, 0xFF302418)});
  }
  // A green stalk, a purple bud and pale green leaves.
  return WriteDxt1Files({CheckerPicture(64, 64, 8, 0xFF306820, 0xFF245018),
                   CheckerPicture(64, 64, 16, 0xFF9030A0, 0xFF702080),
                   CheckerPicture(64, 64, 8, 0xFF70B040, 0xFF589030)});
}

}  // namespace kwal::datagen
