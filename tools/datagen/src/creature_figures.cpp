#include "creature_figures.h"

#include <optional>

#include "boss3_figures.h"
#include "boss5_figure.h"
#include "dds_writer.h"

namespace kwal::datagen {
namespace {

constexpr int kBody = 0;
constexpr int kHead = 1;
constexpr int kSkin = 2;
constexpr Vec3 kNoBox = {0, 0, 0};

// The left limbs' bones and their mirrors on the right.
constexpr int kLeftToRight = 6;     // 5..10 -> 11..16
constexpr int kLeftLegToRight = 5;  // 18..22 -> 23..27

Vec3 Mirror(const Vec3& v) { return {-v.x, v.y, v.z}; }

// A right bone mirrored from its left one: the joint across the middle and
// the box turned over with it.
FigureBone Mirrored(const FigureBone& left, const char* name, int parent) {
  FigureBone right = left;
  right.name = name;
  right.parent = parent;
  right.joint = Mirror(left.joint);
  right.low = {-left.high.x, left.low.y, left.low.z};
  right.high = {-left.low.x, left.high.y, left.high.z};
  return right;
}

// The skeleton's bone names and parents stay the box-figure's; only the
// joints and boxes change.
std::vector<FigureBone> WithMirrors(std::vector<FigureBone> bones) {
  for (int left = 5; left <= 10; ++left) {
    const int right = left + kLeftToRight;
    bones[right] = Mirrored(bones[left], kFigureBones[right].name, kFigureBones[right].parent);
  }
  for (int left = 18; left <= 22; ++left) {
    const int right = left + kLeftLegToRight;
    bones[right] = Mirrored(bones[left], kFigureBones[right].name, kFigureBones[right].parent);
  }
  return bones;
}

FigureBone Bone(int index, const Vec3& joint, const Vec3& low, const Vec3& high, int texture) {
  return {kFigureBones[index].name, kFigureBones[index].parent, joint, low, high, texture};
}

// Low and long, on four legs that reach out sideways and down; the hips'
// box runs on into the tail.
std::vector<FigureBone> LizardBones() {
  std::vector<FigureBone> bones(kFigureBoneCount);
  // clang-format off
  bones[0]  = Bone(0,  {0, kLizardRootHeight, 0}, {-0.8f, -0.45f, -1.3f}, {0.8f, 0.55f, 1.2f}, kBody);
  bones[1]  = Bone(1,  {0, 0.1f, 1.2f},  {-0.45f, -0.35f, 0},  {0.45f, 0.4f, 0.9f},  kBody);
  bones[2]  = Bone(2,  {0, 0, 0.9f},     kNoBox, kNoBox, kBody);
  bones[3]  = Bone(3,  {0, 0, 0},        kNoBox, kNoBox, kBody);
  bones[4]  = Bone(4,  {0, 0.05f, 0},    {-0.6f, -0.35f, 0},   {0.6f, 0.45f, 1.5f},  kHead);
  bones[5]  = Bone(5,  {0.7f, -0.45f, -0.2f}, kNoBox, kNoBox, kBody);
  bones[6]  = Bone(6,  {0, 0, 0},        kNoBox, kNoBox, kBody);
  bones[7]  = Bone(7,  {0, 0, 0},        {0, -0.18f, -0.18f},  {0.9f, 0.18f, 0.18f}, kSkin);
  bones[8]  = Bone(8,  {0.9f, 0, 0},     {-0.15f, -1.0f, -0.15f}, {0.15f, 0, 0.15f}, kSkin);
  bones[9]  = Bone(9,  {0, -1.0f, 0},    kNoBox, kNoBox, kSkin);
  bones[10] = Bone(10, {0, 0, 0},        {-0.25f, -0.12f, -0.2f}, {0.25f, 0.08f, 0.5f}, kSkin);
  bones[17] = Bone(17, {0, 0, -1.3f},    {-0.55f, -0.35f, -3.4f}, {0.55f, 0.4f, 0},   kBody);
  bones[18] = Bone(18, {0.6f, -0.35f, -0.3f}, kNoBox, kNoBox, kBody);
  bones[19] = Bone(19, {0, 0, 0},        {0, -0.2f, -0.2f},    {0.9f, 0.2f, 0.2f},   kSkin);
  bones[20] = Bone(20, {0.9f, 0, 0},     {-0.15f, -1.0f, -0.15f}, {0.15f, 0, 0.15f}, kSkin);
  bones[21] = Bone(21, {0, -1.0f, 0},    kNoBox, kNoBox, kSkin);
  bones[22] = Bone(22, {0, 0, 0},        {-0.25f, -0.12f, -0.2f}, {0.25f, 0.08f, 0.5f}, kSkin);
  // clang-format on
  return WithMirrors(bones);
}

// A broad body, a bare neck and head, wings of three parts along +x (and
// -x), a fanned tail and two legs with talons under the body.
std::vector<FigureBone> BirdBones() {
  std::vector<FigureBone> bones(kFigureBoneCount);
  // clang-format off
  bones[0]  = Bone(0,  {0, kBirdRootHeight, 0}, {-1.2f, -1.0f, -2.2f}, {1.2f, 1.1f, 2.0f}, kBody);
  bones[1]  = Bone(1,  {0, 0.4f, 2.0f},  {-0.45f, -0.45f, 0},  {0.45f, 0.45f, 1.4f}, kSkin);
  bones[2]  = Bone(2,  {0, 0, 1.4f},     kNoBox, kNoBox, kSkin);
  bones[3]  = Bone(3,  {0, 0, 0},        kNoBox, kNoBox, kSkin);
  bones[4]  = Bone(4,  {0, 0.1f, 0},     {-0.6f, -0.5f, 0},    {0.6f, 0.6f, 1.3f},   kHead);
  bones[5]  = Bone(5,  {1.0f, 0.2f, -1.6f}, kNoBox, kNoBox, kBody);
  bones[6]  = Bone(6,  {0, 0, 0},        kNoBox, kNoBox, kBody);
  bones[7]  = Bone(7,  {0, 0, 0},        {0, -0.15f, -1.6f},   {4.5f, 0.15f, 1.0f},  kBody);
  bones[8]  = Bone(8,  {4.5f, 0, 0},     {0, -0.12f, -1.8f},   {4.5f, 0.12f, 0.7f},  kBody);
  bones[9]  = Bone(9,  {4.5f, 0, 0},     kNoBox, kNoBox, kBody);
  bones[10] = Bone(10, {0, 0, 0},        {0, -0.08f, -1.6f},   {2.5f, 0.08f, 0.3f},  kBody);
  bones[17] = Bone(17, {0, 0, -2.2f},    {-1.1f, -0.2f, -3.2f}, {1.1f, 0.25f, 0},    kBody);
  bones[18] = Bone(18, {0.6f, -0.9f, 1.5f}, kNoBox, kNoBox, kSkin);
  bones[19] = Bone(19, {0, 0, 0},        {-0.25f, -1.2f, -0.25f}, {0.25f, 0, 0.25f}, kSkin);
  bones[20] = Bone(20, {0, -1.2f, 0},    {-0.15f, -0.8f, -0.15f}, {0.15f, 0, 0.15f}, kSkin);
  bones[21] = Bone(21, {0, -0.8f, 0},    kNoBox, kNoBox, kSkin);
  bones[22] = Bone(22, {0, 0, 0},        {-0.4f, -0.15f, -0.3f}, {0.4f, 0.1f, 0.8f}, kSkin);
  // clang-format on
  return WithMirrors(bones);
}

// A stalk of four segments narrowing upward, each jointed on the one below
// so that its motions bend it along its length; a bulb on top; tendrils
// reaching out and forward from the second segment with a claw each.
std::vector<FigureBone> FeelerBones() {
  std::vector<FigureBone> bones(kFigureBoneCount);
  for (int i = 0; i < kFigureBoneCount; ++i) bones[i] = Bone(i, {0, 0, 0}, kNoBox, kNoBox, kSkin);
  // clang-format off
  bones[0]  = Bone(0,  {0, kFeelerRootHeight, 0}, {-1.3f, 0, -1.3f},  {1.3f, 6.0f, 1.3f}, kBody);
  bones[1]  = Bone(1,  {0, 6.0f, 0},     {-1.1f, 0, -1.1f},    {1.1f, 6.0f, 1.1f},   kBody);
  bones[2]  = Bone(2,  {0, 6.0f, 0},     {-0.9f, 0, -0.9f},    {0.9f, 5.0f, 0.9f},   kBody);
  bones[3]  = Bone(3,  {0, 5.0f, 0},     {-0.7f, 0, -0.7f},    {0.7f, 4.5f, 0.7f},   kBody);
  bones[4]  = Bone(4,  {0, 4.5f, 0},     {-1.8f, -0.5f, -1.6f}, {1.8f, 3.2f, 1.8f},  kHead);
  bones[5]  = Bone(5,  {0.9f, 4.0f, 0},  kNoBox, kNoBox, kBody);
  bones[7]  = Bone(7,  {0, 0, 0},        {0, -0.35f, -0.35f},  {3.0f, 0.35f, 0.35f}, kSkin);
  bones[8]  = Bone(8,  {3.0f, 0, 0},     {0, -0.25f, -0.25f},  {2.6f, 0.25f, 0.25f}, kSkin);
  bones[9]  = Bone(9,  {2.6f, 0, 0},     kNoBox, kNoBox, kSkin);
  bones[10] = Bone(10, {0, 0, 0},        {0, -0.7f, -0.15f},   {1.4f, 0.7f, 0.15f},  kHead);
  bones[17] = Bone(17, {0, 0, 0},        {-2.4f, -0.4f, -2.4f}, {2.4f, 0.6f, 2.4f},  kBody);
  // clang-format on
  return WithMirrors(bones);
}

// Squat and wide, the head low in front, short front legs and long hind
// legs folded out to the sides.
std::vector<FigureBone> FrogBones() {
  std::vector<FigureBone> bones(kFigureBoneCount);
  for (int i = 0; i < kFigureBoneCount; ++i) bones[i] = Bone(i, {0, 0, 0}, kNoBox, kNoBox, kSkin);
  // clang-format off
  bones[0]  = Bone(0,  {0, kFrogRootHeight, 0}, {-0.9f, -0.4f, -1.0f}, {0.9f, 0.6f, 0.9f}, kBody);
  bones[1]  = Bone(1,  {0, 0.2f, 0.9f},  kNoBox, kNoBox, kBody);
  bones[4]  = Bone(4,  {0, 0, 0},        {-0.8f, -0.35f, 0},   {0.8f, 0.45f, 0.8f},  kHead);
  bones[5]  = Bone(5,  {0.6f, -0.2f, 0.6f}, kNoBox, kNoBox, kBody);
  bones[7]  = Bone(7,  {0, 0, 0},        {-0.12f, -0.5f, -0.12f}, {0.12f, 0, 0.12f}, kSkin);
  bones[8]  = Bone(8,  {0, -0.5f, 0},    {-0.1f, -0.3f, -0.1f},  {0.1f, 0, 0.1f},   kSkin);
  bones[9]  = Bone(9,  {0, -0.3f, 0},    kNoBox, kNoBox, kSkin);
  bones[10] = Bone(10, {0, 0, 0},        {-0.25f, -0.05f, -0.1f}, {0.25f, 0.05f, 0.35f}, kSkin);
  bones[17] = Bone(17, {0, 0, -0.8f},    kNoBox, kNoBox, kBody);
  bones[18] = Bone(18, {0.7f, -0.2f, 0}, kNoBox, kNoBox, kBody);
  bones[19] = Bone(19, {0, 0, 0},        {0, -0.2f, -0.2f},    {0.9f, 0.2f, 0.2f},   kBody);
  bones[20] = Bone(20, {0.9f, 0, 0},     {-0.15f, -0.8f, -0.15f}, {0.15f, 0, 0.15f}, kSkin);
  bones[21] = Bone(21, {0, -0.8f, 0},    kNoBox, kNoBox, kSkin);
  bones[22] = Bone(22, {0, 0, 0},        {-0.3f, -0.05f, -0.2f}, {0.3f, 0.05f, 0.6f}, kSkin);
  // clang-format on
  return WithMirrors(bones);
}

// The box-figure in the doll's own build, every joint and box shrunk alike.
std::vector<FigureBone> DollBones() {
  std::vector<FigureBone> bones = FigureBonesFor(BodyBuild(kDollBody));
  const auto shrink = [](const Vec3& v) { return Vec3{v.x * kDollScale, v.y * kDollScale, v.z * kDollScale}; };
  for (FigureBone& bone : bones) {
    bone.joint = shrink(bone.joint);
    bone.low = shrink(bone.low);
    bone.high = shrink(bone.high);
  }
  bones[0].joint.y = kDollRootHeight;
  return bones;
}

// The girder: every bone of the skeleton without a box but the root, which
// carries the beam. The girder's origin is the grip, whose y runs down the
// holding arm; the root stands 9.8 along that y in the girder's motions, so
// the beam is moved back to the grip and laid across the arm, along z.
std::vector<FigureBone> GirderBones() {
  std::vector<FigureBone> bones(kFigureBones, kFigureBones + kFigureBoneCount);
  for (FigureBone& bone : bones) bone.low = bone.high = kNoBox;
  bones[0].low = {-0.5f, -10.4f, -2.5f};
  bones[0].high = {0.5f, -9.2f, 13.0f};
  return bones;
}

// Integer pictures, so that the same call gives the same texels everywhere.
Picture Pattern(uint32_t size, uint32_t (*texel)(uint32_t x, uint32_t y)) {
  Picture picture{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
  for (uint32_t y = 0; y < size; ++y) {
    for (uint32_t x = 0; x < size; ++x) picture.texels[static_cast<size_t>(y) * size + x] = texel(x, y);
  }
  return picture;
}

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000 | r << 16 | g << 8 | b; }

// Olive scales in offset rows, darker at their edges.
uint32_t LizardScale(uint32_t x, uint32_t y) {
  const uint32_t row = y / 8;
  const uint32_t cx = (x + (row % 2) * 4) % 8;
  const bool edge = cx == 0 || y % 8 == 0;
  const uint32_t spot = ((x / 8) * 7 + row * 5) % 9 == 0 ? 30 : 0;
  return edge ? Rgb(70, 100, 40) : Rgb(160 - spot, 205 - spot, 90);
}

uint32_t LizardBelly(uint32_t x, uint32_t y) {
  return (x + y) % 6 == 0 ? Rgb(170, 170, 110) : Rgb(230, 220, 150);
}

// Dark feathers in long rows with pale tips.
uint32_t Feather(uint32_t x, uint32_t y) {
  const uint32_t row = y / 16;
  const uint32_t along = (x + row * 5) % 16;
  if (y % 16 >= 13) return Rgb(235, 225, 210);
  const uint32_t shade = 90 + 5 * along;
  return Rgb(shade + 20, shade - 10, shade - 40);
}

// Rusty steel: grey with a darker flange line and spots of rust.
uint32_t Steel(uint32_t x, uint32_t y) {
  if (y % 16 == 0 || y % 16 == 15) return Rgb(60, 60, 66);
  const bool rust = ((x / 4) * 7 + (y / 4) * 3) % 11 == 0;
  return rust ? Rgb(140, 80, 40) : Rgb(130 + (x % 8) * 2, 132 + (x % 8) * 2, 140);
}

// Dark purple flesh in rings round the stalk, with paler veins.
uint32_t FeelerFlesh(uint32_t x, uint32_t y) {
  if (y % 12 == 0 || y % 12 == 1) return Rgb(60, 20, 60);
  if ((x + 2 * (y / 12)) % 16 == 0) return Rgb(200, 120, 170);
  return Rgb(120 + (y % 12) * 4, 40, 110 + (y % 12) * 3);
}

// Bright green with dark round blotches.
uint32_t FrogSkin(uint32_t x, uint32_t y) {
  const uint32_t cx = x % 16;
  const uint32_t cy = (y + 8 * ((x / 16) % 2)) % 16;
  const uint32_t d = (cx - 8) * (cx - 8) + (cy - 8) * (cy - 8);
  return d < 12 ? Rgb(40, 80, 20) : Rgb(90 + (y % 8) * 3, 170, 50);
}

uint32_t FrogBelly(uint32_t x, uint32_t y) { return (x * 3 + y) % 7 == 0 ? Rgb(200, 200, 130) : Rgb(235, 235, 170); }

uint32_t BareSkin(uint32_t x, uint32_t y) {
  return ((x / 4) * 3 + (y / 4) * 5) % 7 == 0 ? Rgb(200, 90, 80) : Rgb(240, 140, 120);
}

// A head: its colour with two yellow eyes on every face.
Picture HeadPicture(uint32_t (*base)(uint32_t, uint32_t)) {
  Picture picture = Pattern(64, base);
  auto fill = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t colour) {
    for (uint32_t y = y0; y < y1; ++y) {
      for (uint32_t x = x0; x < x1; ++x) picture.texels[static_cast<size_t>(y) * 64 + x] = colour;
    }
  };
  fill(12, 18, 26, 30, Rgb(230, 200, 40));
  fill(38, 18, 52, 30, Rgb(230, 200, 40));
  fill(17, 20, 21, 30, Rgb(10, 10, 10));
  fill(43, 20, 47, 30, Rgb(10, 10, 10));
  return picture;
}

}  // namespace

bool IsCreatureBody(int32_t body) {
  return body == kLizardBody || body == kBirdBody || body == kGirderBody || body == kFeelerBody ||
         body == kFrogBody || body == kDollBody;
}

std::vector<FigureBone> BodyBones(int32_t body) {
  if (IsBoss3Body(body)) return Boss3BodyBones(body);
  if (body == kBoss5Body) return Boss5BodyBones();
  if (body == kLizardBody) return LizardBones();
  if (body == kBirdBody) return BirdBones();
  if (body == kGirderBody) return GirderBones();
  if (body == kFeelerBody) return FeelerBones();
  if (body == kFrogBody) return FrogBones();
  if (body == kDollBody) return DollBones();
  return FigureBonesFor(BodyBuild(body));
}

FigureBuild BodyBellyBuild(int32_t body) {
  // The girder's, the frog's and the doll's bellies are too small to be seen.
  if (body == kGirderBody || body == kFrogBody || body == kDollBody || IsBoss3Body(body)) return FigureBuild{0.01f, 1.0f, 1.0f};
  return IsCreatureBody(body) ? FigureBuild{0.3f, 1.0f, 1.0f} : BodyBuild(body);
}

std::vector<std::vector<uint8_t>> BodyTextureFiles(int32_t body, uint32_t tint) {
  if (IsBoss3Body(body)) return Boss3BodyTextureFiles(body);
  if (body == kBoss5Body) return Boss5BodyTextureFiles();
  if (body == kLizardBody) {
    return WriteDxt1Files({Pattern(64, LizardScale), HeadPicture(LizardScale), Pattern(64, LizardBelly)});
  }
  if (body == kBirdBody)
    return WriteDxt1Files({Pattern(64, Feather), HeadPicture(BareSkin), Pattern(64, BareSkin)});
  if (body == kGirderBody) return WriteDxt1Files({Pattern(64, Steel), Pattern(64, Steel), Pattern(64, Steel)});
  if (body == kFeelerBody)
    return WriteDxt1Files({Pattern(64, FeelerFlesh), HeadPicture(FeelerFlesh), Pattern(64, BareSkin)});
  if (body == kFrogBody) return WriteDxt1Files({Pattern(64, FrogSkin), HeadPicture(FrogSkin), Pattern(64, FrogBelly)});
  return BoxFigureTextureFiles(tint);
}

}  // namespace kwal::datagen
