/*
 * Builds the box figure in two forms from one list of bones: a node tree with a rigid box per
 * bone, and an actor skeleton with bind matrices. Both get a belly between the root and the hips,
 * which the actor skins with weights. A FigureBuild first reshapes the standard bones, then the
 * chosen builder walks the list once, finding each parent through the nodes it has already made.
 * Parents must therefore come before their children, with the root at index 0. The figure's
 * textures are painted here too.
 */
#include "box_figure.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "dds_writer.h"
#include "demo_models.h"
#include "model_source.h"
#include "render3d/actor_build.h"
#include "render3d/model_alloc.h"
#include "render3d/model_lifetime.h"

namespace kwal::datagen {

namespace {

// In the root bone's space. The box must straddle y = 0, because the actor shares its vertices out
// between the two bones by the sign of y.
constexpr Vec3 kBellyLow = {-1.6f, -0.4f, -0.9f};
constexpr Vec3 kBellyHigh = {1.6f, 0.6f, 0.9f};
constexpr int kBellyBaseBone = 0;
constexpr int kBellyLowerBone = 17;

// A bone whose corners coincide is a bare joint and gets no model; a difference on one axis is
// enough to count as a box.
bool HasBox(const FigureBone& bone) {
  return bone.low.x != bone.high.x || bone.low.y != bone.high.y || bone.low.z != bone.high.z;
}

// The bind pose: each bone's joint in the figure's space.
Vec3 BindPosition(const std::vector<FigureBone>& bones, int index) {
  // Summing the joints up to the root is enough because the bind pose has no rotations: joints (0,
  // 10, 0) and (0, 2, 0) give (0, 12, 0).
  Vec3 p = {0, 0, 0};
  for (int b = index; b >= 0; b = bones[static_cast<size_t>(b)].parent) {
    const Vec3& joint = bones[static_cast<size_t>(b)].joint;
    p = {p.x + joint.x, p.y + joint.y, p.z + joint.z};
  }
  return p;
}

// These are indices into the bone list, so reordering kFigureBones breaks them; 17 is also the
// belly's lower bone.
bool IsTrunk(int bone) { return bone == 0 || bone == 1 || bone == 17; }
// Upper arm to hand, both sides (the shoulders stay).
bool IsArm(int bone) { return (bone >= 7 && bone <= 10) || (bone >= 13 && bone <= 16); }

Vec3 Widen(const Vec3& v, float factor) { return {v.x * factor, v.y, v.z * factor}; }

Matrix4 Translation(const Vec3& t) {
  Matrix4 m = kIdentityMatrix;
  m.m[3][0] = t.x;
  m.m[3][1] = t.y;
  m.m[3][2] = t.z;
  return m;
}


// Integer pictures, so that the same call gives the same texels everywhere.
Picture ClothPicture(uint32_t tint) {
  Picture picture{64, 64, std::vector<uint32_t>(64 * 64)};
  const uint32_t tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
  for (uint32_t y = 0; y < 64; ++y) {
    for (uint32_t x = 0; x < 64; ++x) {
      const bool stripe = ((x + y) / 8) % 2 == 0;
      const uint32_t shade = 8 * ((x * 7 + y * 13) % 5);
      const uint32_t g = (stripe ? 110 : 80) + shade;
      // Without the cap a strong tint would spill into the next channel: g = 110 with a red tint
      // of 255 gives 36 + 255 = 291, which would leave red at 35.
      const uint32_t r = std::min<uint32_t>(255, g / 3 + tr);
      const uint32_t gg = std::min<uint32_t>(255, g + tg);
      const uint32_t b = std::min<uint32_t>(255, g / 2 + tb);
      picture.texels[y * 64 + x] = 0xFF000000 | (r << 16) | (gg << 8) | b;
    }
  }
  return picture;
}

Picture SkinPicture() {
  Picture picture{64, 64, std::vector<uint32_t>(64 * 64)};
  for (uint32_t y = 0; y < 64; ++y) {
    for (uint32_t x = 0; x < 64; ++x) {
      // Darkens whole cells of 4 by 4 texels; the lowest channel falls from 120 to 80, so the
      // unsigned subtraction can't wrap.
      const uint32_t blotch = ((x / 4) * 31 + (y / 4) * 17) % 7 == 0 ? 40 : 0;
      picture.texels[y * 64 + x] =
          0xFF000000 | ((150 - blotch) << 16) | ((170 - blotch) << 8) | (120 - blotch);
    }
  }
  return picture;
}

// Skin with two dark eyes and an open mouth, on every face of the head.
Picture FacePicture() {
  Picture picture = SkinPicture();
  auto fill = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t colour) {
    for (uint32_t y = y0; y < y1; ++y) {
      for (uint32_t x = x0; x < x1; ++x) picture.texels[y * 64 + x] = colour;
    }
  };
  fill(14, 20, 26, 30, 0xFF200808);
  fill(38, 20, 50, 30, 0xFF200808);
  // The pupils lie inside the eyes, so they must be filled after them.
  fill(18, 23, 22, 27, 0xFFE0D040);
  fill(42, 23, 46, 27, 0xFFE0D040);
  fill(20, 42, 44, 50, 0xFF500808);
  return picture;
}

}  // namespace

// Both forms of the figure take the belly from here, so vertex v of the actor's envelope is vertex
// v of the node tree's mesh.
GroupSource FigureBellyGroup(const FigureBuild& build) {
  return BoxGroup(Widen(kBellyLow, build.girth), Widen(kBellyHigh, build.girth));
}

Kz3DNode* NewNamedNode(const char* name) {
  Kz3DNode* node = Kz3DNodeNew();
  if (node != nullptr) node->name = KzModelCopyText(name);
  return node;
}

void AppendChild(Kz3DNode* parent, Kz3DNode* child) {
  child->parent = parent;
  // Walks to the end of the sibling chain, so children keep the order they were added in. The
  // child must come without siblings of its own.
  Kz3DNode** link = &parent->child;
  while (*link != nullptr) link = &(*link)->sibling;
  *link = child;
}

std::vector<FigureBone> FigureBonesFor(const FigureBuild& build) {
  std::vector<FigureBone> bones(std::begin(kFigureBones), std::end(kFigureBones));
  for (int i = 0; i < kFigureBoneCount; ++i) {
    FigureBone& bone = bones[static_cast<size_t>(i)];
    if (IsTrunk(i)) {
      bone.low = Widen(bone.low, build.girth);
      bone.high = Widen(bone.high, build.girth);
    } else if (i >= 5) {
      // Bones 2 to 4 match neither branch and keep their width whatever the build.
      bone.low = Widen(bone.low, build.limb_girth);
      bone.high = Widen(bone.high, build.limb_girth);
    }
    if (IsArm(i)) {
      // The joint stretches with the box, so the next bone still starts where the longer one ends:
      // at 1.7, a joint 2 below its parent moves to 3.4 below.
      bone.joint.y *= build.arm_length;
      bone.low.y *= build.arm_length;
      bone.high.y *= build.arm_length;
    }
  }
  return bones;
}

// The three values are factors, so 1.0 leaves a measure unchanged; a body not listed gets the
// default build.
FigureBuild BodyBuild(int32_t body) {
  switch (body) {
    case 28:
    case 29:
      return {1.7f, 1.35f, 1.0f};
    case 30:
      return {0.9f, 0.9f, 1.7f};
    case 20:
    case 21:
    case 22:
      return {1.25f, 1.2f, 1.05f};
    case 2:  // the Kageo: broad and short-armed
      return {1.2f, 1.1f, 0.9f};
    case 4:  // the Ebitan: narrow, long-armed
      return {0.8f, 0.75f, 1.3f};
    case 10:  // the RoganMomber: lithe
      return {0.9f, 0.7f, 1.1f};
    case 11:  // the RoganMomberA: heavy and long-armed
      return {1.35f, 1.15f, 1.15f};
    case 24:  // the koEbitan: small and thin
      return {0.7f, 0.65f, 1.2f};
    case 27:  // the Battery: thick-limbed
      return {1.0f, 1.35f, 0.85f};
    case 23:
    case 25:
    case 26:
      return {0.85f, 0.8f, 0.95f};
    default:
      return {};
  }
}

Kz3DNode* BuildBoxFigure(const std::vector<std::string>& textures, const FigureBuild& build) {
  return BuildBoxFigure(textures, build, FigureBonesFor(build));
}

// `nodes` must have room for one entry per bone and is filled in bone order. More bones than the
// standard count are accepted, fewer are refused. The caller owns the returned root; on failure
// the result is null and the partial tree has been released.
Kz3DNode* BuildFigureBoneTree(const std::vector<std::string>& textures, const std::vector<FigureBone>& bones,
                              bool boxes, Kz3DNode** nodes) {
  if (textures.size() != kFigureTextureCount || bones.size() < kFigureBoneCount) return nullptr;
  const auto count = static_cast<int>(bones.size());
  for (int i = 0; i < count; ++i) nodes[i] = nullptr;
  for (int i = 0; i < count; ++i) {
    const FigureBone& bone = bones[static_cast<size_t>(i)];
    Kz3DNode* node = NewNamedNode(bone.name);
    if (node == nullptr) break;
    node->translation = bone.joint;
    if (boxes && HasBox(bone)) {
      node->models[0] =
          BuildModel(BoxModel(std::string(bone.name) + "_box", bone.low, bone.high, textures[bone.texture]));
      // A box that can't be built doesn't fail the figure; its node stays, without a model.
      node->model_count = node->models[0] != nullptr ? 1 : 0;
    }
    nodes[i] = node;
    if (bone.parent >= 0) AppendChild(nodes[bone.parent], node);
  }
  // The loop above stops at the first node it can't make, which leaves null entries from there on.
  // Nodes made earlier hang from the root, so releasing the root is the only call needed.
  for (int i = 0; i < count; ++i) {
    if (nodes[i] == nullptr) {
      if (nodes[0] != nullptr) Kz3DNodeRelease(nodes[0]);
      return nullptr;
    }
  }
  return nodes[0];
}

// Here `build` sizes only the belly; the bones must already have their final shape.
Kz3DNode* BuildBoxFigure(const std::vector<std::string>& textures, const FigureBuild& build,
                         const std::vector<FigureBone>& bones) {
  std::vector<Kz3DNode*> nodes(bones.size());
  if (BuildFigureBoneTree(textures, bones, true, nodes.data()) == nullptr) return nullptr;
  // The belly, skinned between the chest and the hips.
  Kz3DNode* belly = NewNamedNode(kFigureBellyNode);
  if (belly == nullptr) {
    Kz3DNodeRelease(nodes[0]);
    return nullptr;
  }
  ModelSource source = BoxModel(kFigureBellyModel, Widen(kBellyLow, build.girth),
                                Widen(kBellyHigh, build.girth), textures[0]);
  source.meshes[0].groups[0] = FigureBellyGroup(build);
  belly->models[0] = BuildModel(source);
  belly->model_count = belly->models[0] != nullptr ? 1 : 0;
  AppendChild(nodes[0], belly);
  Kz3DNodeUpdateMatrices(nodes[0]);
  return nodes[0];
}

Kz3DActor* BuildBoxFigureActor(const FigureBuild& build) {
  return BuildBoxFigureActor(build, FigureBonesFor(build));
}

Kz3DActor* NewFigureSkeleton(const std::vector<FigureBone>& bones, int32_t deformers, int32_t weight_lists,
                             Kz3DActorNode** nodes) {
  if (bones.size() < kFigureBoneCount) return nullptr;
  const auto count = static_cast<int>(bones.size());
  Kz3DActor* actor = NewHeapActor(count, deformers, weight_lists);
  if (actor == nullptr) return nullptr;
  for (int i = 0; i < count; ++i) {
    const FigureBone& bone = bones[static_cast<size_t>(i)];
    Kz3DActorNode* node = AddActorNode(actor, bone.parent >= 0 ? nodes[bone.parent] : nullptr, bone.name);
    // The record's index is the bone's place in the list, which is the number the weight lists
    // use.
    Kz3DBone* record = node != nullptr ? MakeActorBone(actor, node, i) : nullptr;
    if (record == nullptr) {
      Kz3DActorFree(actor);
      return nullptr;
    }
    nodes[i] = node;
    node->translation = bone.joint;
    node->local = Translation(bone.joint);
    node->flags |= kActorBuildMatrix;
    if (bone.joint.x != 0 || bone.joint.y != 0 || bone.joint.z != 0) node->flags |= kActorTranslated;
    const Vec3 bind = BindPosition(bones, i);
    record->bind = record->world = Translation(bind);
    // Negating the offset inverts the matrix only because the bind is a pure translation. World
    // starts equal to bind, so the skin begins undeformed.
    record->inverse_bind = record->inverse_world = Translation({-bind.x, -bind.y, -bind.z});
  }
  return actor;
}

Kz3DActor* BuildBoxFigureActor(const FigureBuild& build, const std::vector<FigureBone>& bones) {
  std::vector<Kz3DActorNode*> nodes(bones.size());
  // Room for one deformer and two weight lists, which are all filled below.
  Kz3DActor* actor = NewFigureSkeleton(bones, 1, 2, nodes.data());
  if (actor == nullptr) return nullptr;
  // The belly: its vertices in the root bone's space, the top ones on the
  // root, the bottom ones on the hips.
  Kz3DActorNode* belly = AddActorNode(actor, nodes[0], kFigureBellyNode);
  Kz3DDeformer* deformer =
      belly != nullptr ? MakeActorDeformer(actor, belly, 0, {kBellyBaseBone, kBellyLowerBone}) : nullptr;
  const GroupSource group = FigureBellyGroup(build);
  Kz3DEnvelope* envelope = deformer != nullptr ? AddActorEnvelope(deformer, kFigureBellyModel,
                                                                  static_cast<int32_t>(group.vertices.size()))
                                               : nullptr;
  // A failure in any step above arrives here as a null envelope, so one check frees the actor for
  // them all.
  if (envelope == nullptr || !SetActorWeightList(actor, 0, {{kBellyBaseBone, 1.0f}}) ||
      !SetActorWeightList(actor, 1, {{kBellyLowerBone, 1.0f}})) {
    Kz3DActorFree(actor);
    return nullptr;
  }
  for (size_t v = 0; v < group.vertices.size(); ++v) {
    Kz3DSkinVertex& skin = envelope->vertices[v];
    skin.source_position = skin.position = group.vertices[v].position;
    skin.source_normal = skin.normal = group.vertices[v].normal;
    // Each vertex follows one bone entirely: those at y = 0.6 the root, those at -0.4 the hips.
    // The sides between them stretch as the bones move apart.
    skin.weight_list = group.vertices[v].position.y > 0.0f ? 0 : 1;
  }
  return actor;
}

// The order is that of the bones' texture indices: cloth 0, face 1, skin 2. A picture that fails
// to encode leaves an empty file in its place, so the others keep their index. The tint changes
// only the cloth.
std::vector<std::vector<uint8_t>> BoxFigureTextureFiles(uint32_t tint) {
  std::vector<std::vector<uint8_t>> files;
  for (const Picture& picture : {ClothPicture(tint), FacePicture(), SkinPicture()}) {
    std::optional<std::vector<uint8_t>> dds = WriteDds(picture, platform::D3DFMT_DXT1);
    files.push_back(dds ? *dds : std::vector<uint8_t>{});
  }
  return files;
}

}  // namespace kwal::datagen
