#include "parted_figure.h"

#include "app/models/body_table.h"
#include "app/motion/body_part_table.h"
#include "demo_models.h"
#include "render3d/actor_build.h"
#include "render3d/model_lifetime.h"

namespace kwal::datagen {

namespace {

constexpr int kTrunkSlot = 1;
constexpr int kRootBone = 0;
constexpr int kHipBone = 17;

// A vertex group with the bone each of its vertices follows.
struct PartGroup {
  GroupSource group;
  int texture;
  int bone;           // the bone of every vertex, or -1: the belly's rule
};

struct PartShape {
  std::vector<PartGroup> groups;
};

Vec3 Shifted(const Vec3& v, const Vec3& by) { return {v.x + by.x, v.y + by.y, v.z + by.z}; }
Vec3 Narrowed(const Vec3& v, float factor) { return {v.x * factor, v.y, v.z * factor}; }

// A wounded part shows its skin (a skin-coloured part shows the cloth).
int WoundTexture(int texture) { return texture == 0 ? 2 : 0; }

PartGroup Box(const Vec3& low, const Vec3& high, int texture, int bone) {
  return {BoxGroup(low, high), texture, bone};
}

// The boxes of a variant in its part node's space (the bone's own, the
// root's for the trunk).
PartShape ShapeOf(int32_t body, int slot, int variant, const std::vector<FigureBone>& bones,
                  const FigureBuild& build) {
  const PartLook look = DemoPartLook(body, slot, variant);
  const FigureBone& bone = bones[static_cast<size_t>(slot)];
  PartShape shape;
  if (slot == kTrunkSlot) {
    const FigureBone& root = bones[kRootBone];
    const int texture = look == PartLook::kWounded ? WoundTexture(0) : 0;
    shape.groups.push_back(Box(root.low, root.high, texture, kRootBone));
    shape.groups.push_back({FigureBellyGroup(build), texture, -1});
    shape.groups.push_back(Box(Shifted(bone.low, bone.joint), Shifted(bone.high, bone.joint), texture, slot));
    return shape;
  }
  switch (look) {
    case PartLook::kIntact:
      shape.groups.push_back(Box(bone.low, bone.high, bone.texture, slot));
      break;
    case PartLook::kWounded:
      shape.groups.push_back(Box(Narrowed(bone.low, 0.85f), Narrowed(bone.high, 0.85f), WoundTexture(bone.texture), slot));
      break;
    case PartLook::kStump:  // the top of the hips, raw
      shape.groups.push_back(Box({bone.low.x * 0.9f, bone.high.y - 0.35f, bone.low.z * 0.9f},
                                 {bone.high.x * 0.9f, bone.high.y, bone.high.z * 0.9f}, 2, slot));
      break;
    case PartLook::kFist:
      shape.groups.push_back(Box({bone.low.x, bone.low.y * 0.6f, -0.45f}, {bone.high.x, bone.high.y, 0.45f},
                                 bone.texture, slot));
      break;
    case PartLook::kHolding:  // closed round a grip that points forward
      shape.groups.push_back(Box({bone.low.x * 1.15f, bone.low.y * 0.6f, -0.2f},
                                 {bone.high.x * 1.15f, bone.high.y, 0.75f}, bone.texture, slot));
      break;
    case PartLook::kNone:
      break;
  }
  return shape;
}

std::string EnvelopeName(int32_t body, const PartVariant& variant) {
  return std::string(BodyName(body)) + "_sk_" + variant.name;
}

ModelSource VariantModel(const std::string& name, const PartShape& shape,
                         const std::vector<std::string>& textures) {
  ModelSource model = BoxModel(name, {0, 0, 0}, {1, 1, 1}, textures[0]);
  model.meshes.clear();
  for (const PartGroup& part : shape.groups) {
    ModelSource one = BoxModel(name, {0, 0, 0}, {1, 1, 1}, textures[static_cast<size_t>(part.texture)]);
    one.meshes[0].groups[0] = part.group;
    model.meshes.push_back(one.meshes[0]);
  }
  return model;
}

struct PartNode {
  int slot;
  std::string name;
  int parent_bone;  // the bone whose node carries the part's node
  std::vector<int> deformer_bones;
};

std::vector<PartNode> PartNodes(int32_t body, const std::vector<FigureBone>& bones) {
  std::vector<PartNode> parts;
  const MotionPartTable* table = DemoBodyPartTable(body);
  for (int slot = 1; table != nullptr && slot <= table->slot_count && slot < kFigureBoneCount; ++slot) {
    if (table->slots[slot - 1].variant_count <= 0) continue;
    if (slot == kTrunkSlot) {
      parts.push_back({slot, kTrunkPartNode, kRootBone, {kRootBone, kTrunkSlot, kHipBone}});
    } else {
      parts.push_back({slot, std::string(bones[static_cast<size_t>(slot)].name) + "_sk", slot, {slot}});
    }
  }
  return parts;
}

}  // namespace

bool HasPartedFigure(int32_t body) { return DemoBodyPartTable(body) != nullptr; }

Kz3DNode* BuildPartedFigure(int32_t body, const std::vector<std::string>& textures, const FigureBuild& build,
                            const std::vector<FigureBone>& bones) {
  Kz3DNode* nodes[kFigureBoneCount] = {};
  if (bones.size() != kFigureBoneCount) return nullptr;
  if (!HasPartedFigure(body) || BuildFigureBoneTree(textures, bones, false, nodes) == nullptr) return nullptr;
  const MotionPartTable& table = *DemoBodyPartTable(body);
  for (const PartNode& part : PartNodes(body, bones)) {
    Kz3DNode* node = NewNamedNode(part.name.c_str());
    if (node == nullptr) break;
    AppendChild(nodes[part.parent_bone], node);
    const PartSlot& slot = table.slots[part.slot - 1];
    for (int v = 0; v < slot.variant_count && node->model_count < kNodeModelSlots; ++v) {
      if (slot.variants[v].name[0] == '\0') continue;
      const PartShape shape = ShapeOf(body, part.slot, v, bones, build);
      node->models[node->model_count] = BuildModel(VariantModel(EnvelopeName(body, slot.variants[v]), shape, textures));
      if (node->models[node->model_count] != nullptr) ++node->model_count;
    }
  }
  Kz3DNodeUpdateMatrices(nodes[0]);
  return nodes[0];
}

Kz3DActor* BuildPartedFigureActor(int32_t body, const FigureBuild& build, const std::vector<FigureBone>& bones) {
  if (!HasPartedFigure(body) || bones.size() != kFigureBoneCount) return nullptr;
  const std::vector<PartNode> parts = PartNodes(body, bones);
  Kz3DActorNode* nodes[kFigureBoneCount] = {};
  // Weight list b: bone b alone.
  Kz3DActor* actor = NewFigureSkeleton(bones, static_cast<int32_t>(parts.size()), kFigureBoneCount, nodes);
  if (actor == nullptr) return nullptr;
  for (int b = 0; b < kFigureBoneCount; ++b) {
    if (!SetActorWeightList(actor, b, {{b, 1.0f}})) {
      Kz3DActorFree(actor);
      return nullptr;
    }
  }
  const MotionPartTable& table = *DemoBodyPartTable(body);
  int32_t index = 0;
  for (const PartNode& part : parts) {
    Kz3DActorNode* node = AddActorNode(actor, nodes[part.parent_bone], part.name.c_str());
    Kz3DDeformer* deformer = nullptr;
    if (node != nullptr) {
      if (part.deformer_bones.size() == 3) {
        deformer = MakeActorDeformer(actor, node, index, {part.deformer_bones[0], part.deformer_bones[1],
                                                          part.deformer_bones[2]});
      } else {
        deformer = MakeActorDeformer(actor, node, index, {part.deformer_bones[0]});
      }
    }
    if (deformer == nullptr) {
      Kz3DActorFree(actor);
      return nullptr;
    }
    ++index;
    const PartSlot& slot = table.slots[part.slot - 1];
    for (int v = 0; v < slot.variant_count; ++v) {
      if (slot.variants[v].name[0] == '\0') continue;
      const PartShape shape = ShapeOf(body, part.slot, v, bones, build);
      int32_t count = 0;
      for (const PartGroup& group : shape.groups) count += static_cast<int32_t>(group.group.vertices.size());
      Kz3DEnvelope* envelope = AddActorEnvelope(deformer, EnvelopeName(body, slot.variants[v]).c_str(), count);
      if (envelope == nullptr) {
        Kz3DActorFree(actor);
        return nullptr;
      }
      int32_t k = 0;
      for (const PartGroup& group : shape.groups) {
        for (const VertexFields& vertex : group.group.vertices) {
          Kz3DSkinVertex& skin = envelope->vertices[k++];
          skin.source_position = skin.position = vertex.position;
          skin.source_normal = skin.normal = vertex.normal;
          skin.weight_list = group.bone >= 0 ? group.bone : (vertex.position.y > 0.0f ? kRootBone : kHipBone);
        }
      }
    }
  }
  return actor;
}

}  // namespace kwal::datagen
