#include "render3d/actor_instance.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "render3d/group_vertices.h"
#include "render3d/model_alloc.h"
#include "render3d/model_buffer_sharing.h"
#include "render3d/model_error.h"

namespace kwal {

namespace {

void DeleteVertexMap(Kz3DVertexMap* map) {
  if (map == nullptr) return;
  for (int32_t m = 0; m < map->mesh_count && map->meshes != nullptr; ++m) {
    Kz3DMeshMap& mesh = map->meshes[m];
    for (int32_t g = 0; g < mesh.group_count && mesh.groups != nullptr; ++g)
      KzModelDeleteArray(mesh.groups[g].pairs);
    KzModelDeleteArray(mesh.groups);
  }
  KzModelDeleteArray(map->meshes);
  KzModelDelete(map);
}

// The element's name and vertex maps.
void DeleteElementParts(Kz3DInstanceElement* element) {
  KzModelFree(element->name);
  element->name = nullptr;
  for (Kz3DVertexMap*& map : element->maps) {
    DeleteVertexMap(map);
    map = nullptr;
  }
}

bool CopyMappedVertices(const Kz3DVertexMap& map, const Kz3DEnvelope& envelope, Kz3DNode* model_node) {
  if (map.model_index < 0 || map.model_index >= kNodeModelSlots) return false;
  Kz3DModel* model = model_node->models[map.model_index];
  if (model == nullptr || !OwnModelVertices(model)) return false;
  for (int32_t m = 0; m < map.mesh_count && m < model->mesh_count; ++m) {
    const Kz3DMeshMap& mesh_map = map.meshes[m];
    Kz3DMesh& mesh = model->meshes[m];
    for (int32_t g = 0; g < mesh_map.group_count && g < mesh.group_count; ++g) {
      const Kz3DGroupMap& group_map = mesh_map.groups[g];
      Kz3DGroup& group = mesh.groups[g];
      if (group_map.pair_count == 0 || !LockGroupVertices(&group)) continue;
      VertexFields fields;
      for (int32_t p = 0; p < group_map.pair_count; ++p) {
        const Kz3DVertexPair& pair = group_map.pairs[p];
        if (pair.skin_vertex < 0 || pair.skin_vertex >= envelope.vertex_count) continue;
        if (!ReadGroupVertex(pair.vertex, &group, &fields)) continue;
        fields.position = envelope.vertices[pair.skin_vertex].position;
        fields.normal = envelope.vertices[pair.skin_vertex].normal;
        SetGroupVertexFields(pair.vertex, &group, fields);
      }
      UnlockGroupVertices(&group);
    }
  }
  return true;
}

bool ApplyElement(Kz3DInstanceElement* element) {
  Kz3DActorNode* node = element->node;
  Kz3DNode* model_node = element->model_node;
  const bool copy_all = (element->flags & kElementCopyAll) != 0;
  if ((node->flags & kActorDriven) != 0) {
    if (copy_all || element->matrix_changes != node->matrix_changes) {
      Kz3DNodeSetMatrix(model_node, node->local);
      element->matrix_changes = node->matrix_changes;
    }
    if (copy_all || element->scale_changes != node->scale_changes) {
      Kz3DNodeSetScale(model_node, node->scale.x, node->scale.y, node->scale.z);
      element->scale_changes = node->scale_changes;
    }
    element->flags &= ~kElementCopyAll;
  }
  if ((node->flags & kActorHasDeformer) == 0 || node->deformer == nullptr) return true;
  const Kz3DDeformer& deformer = *node->deformer;
  for (int32_t i = 0; i < deformer.envelope_count && i < kMaxEnvelopes; ++i) {
    Kz3DNodeSetModelHidden(model_node, i, (deformer.envelope_mask & (1u << i)) == 0);
  }
  for (int32_t i = 0; i < kMaxEnvelopes; ++i) {
    if ((element->mesh_map_mask & (1u << i)) == 0) continue;
    const Kz3DVertexMap* map = element->maps[i];
    if (map == nullptr || map->mesh_count <= 0 || map->meshes == nullptr) {
      Kz3DSetLastError(kModelErrorMissingData);
      return false;
    }
    if ((deformer.envelope_mask & (1u << i)) == 0 || deformer.envelopes[i] == nullptr) continue;
    CopyMappedVertices(*map, *deformer.envelopes[i], model_node);
  }
  return true;
}

}  // namespace

bool Kz3DInstanceApply(Kz3DInstance* instance) {
  if (instance == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  for (Kz3DInstanceElement* element = instance->first; element != nullptr; element = element->next) {
    if (element->model_node == nullptr || element->node == nullptr) continue;
    if (!ApplyElement(element)) return false;
  }
  return Kz3DNoError();
}

void Kz3DInstanceDelete(Kz3DInstance* instance) {
  if (instance == nullptr) return;
  for (Kz3DInstanceElement* element = instance->first; element != nullptr;) {
    Kz3DInstanceElement* next = element->next;
    DeleteElementParts(element);
    if (instance->element_block == nullptr) KzModelDelete(element);
    element = next;
  }
  KzModelDeleteArray(instance->element_block);
  KzModelDelete(instance);
}

void GatherInstanceElements(Kz3DInstance* instance) {
  if (instance == nullptr || instance->element_block != nullptr) return;
  int32_t count = 0;
  for (const Kz3DInstanceElement* element = instance->first; element != nullptr; element = element->next) ++count;
  Kz3DInstanceElement* block = KzModelNewArray<Kz3DInstanceElement>(count);
  if (block == nullptr) return;
  Kz3DInstanceElement* element = instance->first;
  for (int32_t i = 0; i < count; ++i) {
    Kz3DInstanceElement* next = element->next;
    block[i] = *element;
    block[i].next = i + 1 < count ? &block[i + 1] : nullptr;
    if (instance->cursor == element) instance->cursor = &block[i];
    KzModelDelete(element);
    element = next;
  }
  instance->first = block;
  instance->element_block = block;
}

struct Kz3DInstanceBuilder {
  Kz3DActor* actor = nullptr;
  Kz3DNode* model = nullptr;
  Kz3DActorNode* root = nullptr;
  Kz3DActorNode* node = nullptr;  // where the walk stands
  bool entered = false;
  Kz3DInstanceElement* element = nullptr;  // the current node's element, or null
  int32_t envelope_cursor = 0;
  bool sorted = false;
  int32_t pending_envelope = -1;  // found by the last step, matched next
  int32_t pending_model = -1;
  Kz3DInstance* instance = nullptr;
  Kz3DInstanceElement* last = nullptr;
  std::vector<float> work;  // six values per skin vertex
};

namespace {

// The next node depth first: the first child, else the next sibling of the
// node or of its nearest ancestor below the root that has one.
Kz3DActorNode* NextNode(Kz3DActorNode* node, const Kz3DActorNode* root) {
  if (node->child != nullptr) return node->child;
  while (node != nullptr && node != root && node->sibling == nullptr) node = node->parent;
  return node == nullptr || node == root ? nullptr : node->sibling;
}

bool AddElement(Kz3DInstanceBuilder* builder, Kz3DActorNode* node, Kz3DNode* model_node) {
  if (builder->instance == nullptr) {
    builder->instance = KzModelNew<Kz3DInstance>();
    if (builder->instance == nullptr) return false;
    builder->instance->actor = builder->actor;
    builder->instance->model_root = builder->model;
  }
  Kz3DInstanceElement* element = KzModelNew<Kz3DInstanceElement>();
  if (element == nullptr) return false;
  element->node = node;
  element->model_node = model_node;
  element->name = KzModelCopyText(node->name);
  if (builder->last != nullptr) {
    builder->last->next = element;
  } else {
    builder->instance->first = element;
  }
  builder->last = element;
  ++builder->instance->element_count;
  builder->element = element;
  return true;
}

int32_t FindModelNamed(const Kz3DNode* model_node, const char* name) {
  if (name == nullptr) return -1;
  for (int32_t i = 0; i < model_node->model_count && i < kNodeModelSlots; ++i) {
    const Kz3DModel* model = model_node->models[i];
    if (model != nullptr && model->name != nullptr && std::strcmp(model->name, name) == 0) return i;
  }
  return -1;
}

bool Matches(const float* skin, const VertexFields& v) {
  const float values[6] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
  for (int k = 0; k < 6; ++k) {
    if (std::fabs(skin[k] - values[k]) > 0.00001f) return false;
  }
  return true;
}

// The skin vertex (index into the work table) a model vertex binds to, or -1.
int32_t FindSkinVertex(const std::vector<float>& work, bool sorted, const VertexFields& v) {
  const auto count = static_cast<int32_t>(work.size() / 6);
  if (!sorted) {
    for (int32_t i = 0; i < count; ++i) {
      if (Matches(&work[6 * i], v)) return i;
    }
    return -1;
  }
  int32_t low = 0;
  int32_t high = count;
  while (low < high) {
    const int32_t middle = (low + high) / 2;
    if (work[6 * middle] < v.position.x) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  for (int32_t i = low - 1; i >= 0 && work[6 * i] - v.position.x >= -0.1f; --i) {
    if (Matches(&work[6 * i], v)) return i;
  }
  for (int32_t i = low; i < count && work[6 * i] - v.position.x <= 0.1f; ++i) {
    if (Matches(&work[6 * i], v)) return i;
  }
  return -1;
}

}  // namespace

bool Kz3DInstanceBuilderCreate(Kz3DInstanceBuilder** builder, Kz3DActor* actor, Kz3DNode* model) {
  *builder = nullptr;
  if (actor == nullptr || model == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  *builder = KzModelNew<Kz3DInstanceBuilder>();
  if (*builder == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return false;
  }
  (*builder)->actor = actor;
  (*builder)->model = model;
  (*builder)->root = actor->skeleton != nullptr ? actor->skeleton->root : nullptr;
  (*builder)->node = (*builder)->root;
  return true;
}

bool Kz3DInstanceBuilderStep(Kz3DInstanceBuilder* builder, bool* done) {
  *done = false;
  if (builder == nullptr) return false;
  builder->pending_envelope = -1;
  while (builder->node != nullptr) {
    Kz3DActorNode* node = builder->node;
    if (!builder->entered) {
      builder->entered = true;
      builder->element = nullptr;
      builder->envelope_cursor = 0;
      builder->sorted = (node->flags & kActorEnvelopesSorted) != 0;
      if ((node->flags & kActorDriven) != 0 && node->name != nullptr) {
        if (Kz3DNode* model_node = Kz3DNodeFind(builder->model, node->name)) {
          if (!AddElement(builder, node, model_node)) {
            Kz3DSetLastError(kModelErrorNoMemory);
            return false;
          }
        }
      }
    }
    const Kz3DDeformer* deformer = (node->flags & kActorHasDeformer) != 0 ? node->deformer : nullptr;
    while (builder->element != nullptr && deformer != nullptr &&
           builder->envelope_cursor < deformer->envelope_count && builder->envelope_cursor < kMaxEnvelopes) {
      const int32_t index = builder->envelope_cursor++;
      const Kz3DEnvelope* envelope = deformer->envelopes[index];
      if (envelope == nullptr) continue;
      const int32_t model = FindModelNamed(builder->element->model_node, envelope->name);
      if (model < 0) continue;
      builder->pending_envelope = index;
      builder->pending_model = model;
      return true;
    }
    builder->node = NextNode(node, builder->root);
    builder->entered = false;
  }
  *done = true;
  return true;
}

bool Kz3DInstanceBuilderMatch(Kz3DInstanceBuilder* builder) {
  if (builder == nullptr || builder->pending_envelope < 0 || builder->element == nullptr) return false;
  Kz3DInstanceElement* element = builder->element;
  Kz3DEnvelope& envelope = *builder->node->deformer->envelopes[builder->pending_envelope];
  Kz3DModel* model = element->model_node->models[builder->pending_model];
  const int32_t envelope_index = builder->pending_envelope;
  builder->pending_envelope = -1;

  Kz3DVertexMap* map = KzModelNew<Kz3DVertexMap>();
  if (map == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return false;
  }
  DeleteVertexMap(element->maps[envelope_index]);
  element->maps[envelope_index] = map;
  element->mesh_map_mask |= 1u << envelope_index;
  map->model_index = builder->pending_model;
  map->mesh_count = model->mesh_count;
  map->meshes = KzModelNewArray<Kz3DMeshMap>(model->mesh_count);

  std::vector<float>& work = builder->work;
  work.resize(static_cast<size_t>(envelope.vertex_count) * 6);
  for (int32_t i = 0; i < envelope.vertex_count; ++i) {
    Kz3DSkinVertex& skin = envelope.vertices[i];
    const float values[6] = {skin.position.x, skin.position.y, skin.position.z,
                             skin.normal.x,   skin.normal.y,   skin.normal.z};
    std::memcpy(&work[6 * static_cast<size_t>(i)], values, sizeof(values));
    skin.match_count = 0;
  }
  for (int32_t m = 0; m < model->mesh_count && map->meshes != nullptr; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    Kz3DMeshMap& mesh_map = map->meshes[m];
    mesh_map.group_count = mesh.group_count;
    mesh_map.groups = KzModelNewArray<Kz3DGroupMap>(mesh.group_count);
    for (int32_t g = 0; g < mesh.group_count && mesh_map.groups != nullptr; ++g) {
      Kz3DGroup& group = mesh.groups[g];
      Kz3DGroupMap& group_map = mesh_map.groups[g];
      group_map.capacity = group.vertex_count;
      group_map.pairs = KzModelNewArray<Kz3DVertexPair>(group.vertex_count);
      if (group_map.pairs == nullptr || !LockGroupVertices(&group)) continue;
      VertexFields fields;
      for (int32_t v = 0; v < group.vertex_count; ++v) {
        ReadGroupVertex(v, &group, &fields);
        const int32_t skin = FindSkinVertex(work, builder->sorted, fields);
        if (skin < 0 || group_map.pair_count >= group_map.capacity) continue;
        ++envelope.vertices[skin].match_count;
        group_map.pairs[group_map.pair_count++] = {skin, v};
      }
      UnlockGroupVertices(&group);
    }
  }
  return true;
}

bool Kz3DInstanceBuilderTake(Kz3DInstanceBuilder* builder, Kz3DInstance** instance) {
  *instance = nullptr;
  if (builder == nullptr) return false;
  *instance = builder->instance;
  builder->instance = nullptr;
  builder->last = nullptr;
  // The element a further match would fill moves with the others.
  int32_t current = -1;
  int32_t index = 0;
  for (const Kz3DInstanceElement* e = *instance != nullptr ? (*instance)->first : nullptr; e != nullptr;
       e = e->next, ++index) {
    if (e == builder->element) current = index;
  }
  GatherInstanceElements(*instance);
  if (current >= 0) {
    builder->element = (*instance)->first;
    for (int32_t i = 0; i < current; ++i) builder->element = builder->element->next;
  }
  return true;
}

bool Kz3DInstanceBuilderFree(Kz3DInstanceBuilder* builder) {
  if (builder == nullptr) return false;
  Kz3DInstanceDelete(builder->instance);
  KzModelDelete(builder);
  return true;
}

Kz3DInstance* BuildInstance(Kz3DActor* actor, Kz3DNode* model) {
  Kz3DInstanceBuilder* builder = nullptr;
  if (!Kz3DInstanceBuilderCreate(&builder, actor, model)) return nullptr;
  bool done = false;
  while (Kz3DInstanceBuilderStep(builder, &done) && !done) Kz3DInstanceBuilderMatch(builder);
  Kz3DInstance* instance = nullptr;
  Kz3DInstanceBuilderTake(builder, &instance);
  Kz3DInstanceBuilderFree(builder);
  return instance;
}

}  // namespace kwal
