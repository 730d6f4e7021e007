#include "render3d/draw_list.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/log.h"
#include "render3d/draw_list_mesh.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/render_core_transforms.h"

namespace kwal {

using platform::GfxDevice;

namespace {

constexpr int32_t kNoEntry = -1;
constexpr int32_t kBucketCount = 256;

struct CallbackPayload {
  KzDrawCallback function;
  void* argument;
};

struct DrawEntry {
  float key = 0.0f;
  // Matrix-list slots; -1 for none.
  int32_t world = -1;
  int32_t view = -1;
  int32_t projection = -1;
  LightSlotWords lights{};
  int32_t kind = kDrawMesh;
  uint8_t pass = 0;
  // KzPointSample2D when a sprite or quad was queued.
  uint8_t point_sample = 0;
  ModelAlphaOverride alpha;
  union Payload {
    Payload() : mesh(nullptr) {}
    const Kz3DMesh* mesh;
    CallbackPayload callback;
    SpriteBlock sprite;
    QuadBlock quad;
  } payload;
  int32_t next = kNoEntry;  // the next entry of the same bucket
};

using Buckets = std::array<int32_t, kBucketCount>;

struct DrawList {
  // The queued entries. Room for all of them is reserved at once, so that an
  // entry stays where it is while the list fills, but an entry's memory is
  // written only when it is queued: the pages of entries never queued are
  // neither cleared nor resident.
  std::vector<DrawEntry> entries;
  Buckets a;
  Buckets b;
  bool full_reported = false;
  SpriteBlockDrawer sprite_drawer = nullptr;
  QuadBlockDrawer quad_drawer = nullptr;

  DrawList() {
    entries.reserve(kDrawListEntries);
    a.fill(kNoEntry);
    b.fill(kNoEntry);
  }
};

DrawList& List() {
  static DrawList list;
  return list;
}

uint32_t KeyBits(float key) {
  uint32_t bits = 0;
  std::memcpy(&bits, &key, sizeof bits);
  return bits;
}

void PushOnBucket(DrawList& list, Buckets& buckets, uint32_t bucket, int32_t index) {
  list.entries[index].next = buckets[bucket];
  buckets[bucket] = index;
}

// The next entry, filled with what every kind records; null when the list is full.
DrawEntry* NewEntry(float key, int32_t kind) {
  DrawList& list = List();
  if (list.entries.size() >= static_cast<size_t>(kDrawListEntries)) {
    if (!list.full_reported) {
      platform::LogWarning("draw list: %d entries queued; further drawing of this pass is refused",
                           kDrawListEntries);
      list.full_reported = true;
    }
    return nullptr;
  }
  const auto index = static_cast<int32_t>(list.entries.size());
  DrawEntry& entry = list.entries.emplace_back();
  entry.key = key;
  entry.kind = kind;
  entry.view = KzCurrentViewIndex();
  entry.projection = KzCurrentProjectionIndex();
  entry.lights = KzGetLightSlotWords();
  PushOnBucket(list, list.a, KeyBits(key) & 0xFF, index);
  return &entry;
}

bool IsFull() { return List().entries.size() >= static_cast<size_t>(kDrawListEntries); }

// Relinks every chain of `from` (walked in the given bucket order, each chain
// from its head) onto the heads of `to`, by the byte that `bucket_of` picks.
template <class BucketOf>
void Relink(DrawList& list, Buckets& from, Buckets& to, bool descending, BucketOf bucket_of) {
  for (int32_t step = 0; step < kBucketCount; ++step) {
    const int32_t bucket = descending ? kBucketCount - 1 - step : step;
    int32_t index = from[bucket];
    while (index != kNoEntry) {
      const int32_t next = list.entries[index].next;
      PushOnBucket(list, to, bucket_of(KeyBits(list.entries[index].key)), index);
      index = next;
    }
    from[bucket] = kNoEntry;
  }
}

struct FlushCursor {
  int32_t world = -1;
  int32_t view = -1;
  int32_t projection = -1;
};

void GiveTransform(GfxDevice* device, uint32_t state, int32_t slot, int32_t* last, bool always) {
  if (slot < 0 || (!always && slot == *last)) return;
  const platform::D3DMATRIX* matrix = KzMatrixListSlot(slot);
  if (matrix == nullptr) return;
  device->SetTransform(state, matrix);
  *last = slot;
}

void GiveTransforms(GfxDevice* device, const DrawEntry& entry, FlushCursor* cursor, bool always) {
  GiveTransform(device, platform::D3DTS_PROJECTION, entry.projection, &cursor->projection, always);
  GiveTransform(device, platform::D3DTS_VIEW, entry.view, &cursor->view, always);
  GiveTransform(device, platform::D3DTS_WORLD, entry.world, &cursor->world, always);
}

// A queued sprite or quad is drawn with the filtering it was queued under,
// whatever the switch says at the flush.
class QueuedFilter {
 public:
  explicit QueuedFilter(uint8_t point_sample) : kept_(KzPointSample2D) { KzPointSample2D = point_sample; }
  ~QueuedFilter() { KzPointSample2D = kept_; }
  QueuedFilter(const QueuedFilter&) = delete;
  QueuedFilter& operator=(const QueuedFilter&) = delete;

 private:
  uint8_t kept_;
};

bool InPasses(const DrawEntry& entry, FlushPasses passes) {
  if (passes == FlushPasses::kFirst) return entry.pass == 0;
  if (passes == FlushPasses::kSecond) return entry.pass == 1;
  return true;
}

}  // namespace

void SetQueuedBlockDrawers(SpriteBlockDrawer sprite, QuadBlockDrawer quad) {
  List().sprite_drawer = sprite;
  List().quad_drawer = quad;
}

bool KzQueueDrawCallback(KzDrawCallback function, void* argument, float key) {
  if (function == nullptr) return false;
  if (IsFull()) return NewEntry(key, kDrawCallback) != nullptr;  // reports the refusal
  const int32_t world = KzCaptureWorldMatrix();
  if (world < 0) return false;
  DrawEntry* entry = NewEntry(key, kDrawCallback);
  entry->world = world;
  entry->payload.callback = {function, argument};
  return true;
}

bool QueueSpriteBlock(const SpriteBlock& block) {
  DrawEntry* entry = NewEntry(block.depth, kDrawSprite);
  if (entry == nullptr) return false;
  entry->pass = KzSecondPass != 0 ? 1 : 0;
  entry->point_sample = KzPointSample2D;
  entry->payload.sprite = block;
  return true;
}

bool QueueQuadBlock(const QuadBlock& block) {
  DrawEntry* entry = NewEntry(block.depth, kDrawQuad);
  if (entry == nullptr) return false;
  entry->pass = KzSecondPass != 0 ? 1 : 0;
  entry->point_sample = KzPointSample2D;
  entry->payload.quad = block;
  return true;
}

bool QueueMesh(const Kz3DMesh* mesh, int32_t world_slot, float key, const ModelAlphaOverride& alpha) {
  DrawEntry* entry = NewEntry(key, kDrawMesh);
  if (entry == nullptr) return false;
  entry->world = world_slot;
  entry->alpha = alpha;
  entry->payload.mesh = mesh;
  return true;
}

void KzResetDrawList() {
  DrawList& list = List();
  list.a.fill(kNoEntry);
  list.b.fill(kNoEntry);
  list.entries.clear();
  list.full_reported = false;
  KzResetMatrixList();
  KzResetLightCopies();
}

void KzSortDrawList() {
  DrawList& list = List();
  if (list.entries.empty()) return;
  Relink(list, list.a, list.b, false, [](uint32_t bits) { return (bits >> 8) & 0xFF; });
  Relink(list, list.b, list.a, true, [](uint32_t bits) { return (bits >> 16) & 0xFF; });
  // The top byte with its sign bit flipped: non-negative keys above negative ones.
  Relink(list, list.a, list.b, false, [](uint32_t bits) { return (bits - 0x80000000u) >> 24; });
}

void FlushDrawList(FlushPasses passes) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return;
  DrawList& list = List();
  MeshDrawState& state = GetMeshDrawState();
  KzSetAlphaBlendEnable(1);
  KzSetAlphaTestEnable(1);
  KzSetRenderState(platform::D3DRS_ALPHAREF, 1);
  KzSetRenderState(platform::D3DRS_ALPHAFUNC, platform::D3DCMP_GREATEREQUAL);
  if (list.entries.empty()) {
    state.model_state_marker = -1;
    return;
  }
  state.model_state_marker = -1;
  // Each queued drawing re-gives the lights it was queued under; what is
  // drawn at once after the flush (before the game commits lights again, as
  // a task ahead of the camera does next frame) must find the lights as the
  // game last set them, not those of the nearest queued drawing.
  const LightSlotWords game_lights = KzGetLightSlotWords();
  FlushCursor cursor{-1, KzCurrentViewIndex(), KzCurrentProjectionIndex()};
  bool begin_pending = true;
  // An override's blend is not in the mesh flags: the next mesh without one
  // sets its own blend whatever its flags.
  bool blend_from_override = false;
  for (int32_t bucket = kBucketCount - 1; bucket >= 0; --bucket) {
    for (int32_t index = list.b[bucket]; index != kNoEntry; index = list.entries[index].next) {
      const DrawEntry& entry = list.entries[index];
      if (!InPasses(entry, passes)) continue;
      GiveTransforms(device, entry, &cursor, false);
      switch (entry.kind) {
        case kDrawMesh: {
          const Kz3DMesh& mesh = *entry.payload.mesh;
          KzApplyLightSlotWords(entry.lights);
          if (begin_pending) {
            BeginModel(mesh);
            begin_pending = false;
          }
          if (entry.alpha.active) {
            state.alpha_override = entry.alpha;
            ApplyBlendCodes(entry.alpha.blend_word);
            DrawMesh(mesh);
            state.alpha_override.active = false;
            blend_from_override = true;
          } else {
            if (blend_from_override || ((mesh.flags ^ state.last_mesh_flags) & kMeshBlendMask) != 0) {
              ApplyBlendCodes(mesh.flags);
            }
            blend_from_override = false;
            DrawMesh(mesh);
          }
          break;
        }
        case kDrawSprite:
          if (list.sprite_drawer != nullptr) {
            const QueuedFilter filter(entry.point_sample);
            list.sprite_drawer(&entry.payload.sprite);
          }
          begin_pending = true;
          break;
        case kDrawQuad:
          if (list.quad_drawer != nullptr) {
            const QueuedFilter filter(entry.point_sample);
            list.quad_drawer(&entry.payload.quad);
          }
          begin_pending = true;
          break;
        case kDrawCallback:
          KzApplyLightSlotWords(entry.lights);
          state.model_state_marker = -1;
          entry.payload.callback.function(entry.payload.callback.argument);
          KzApplyLightSlotWords(entry.lights);
          GiveTransforms(device, entry, &cursor, true);
          begin_pending = true;
          break;
        default:
          break;
      }
    }
    if (passes == FlushPasses::kSecond) list.b[bucket] = kNoEntry;
  }
  KzApplyLightSlotWords(game_lights);
  state.model_state_marker = -1;
}

void KzFlushDrawListFirstPass() {
  KzSortDrawList();
  FlushDrawList(FlushPasses::kFirst);
}

void KzFlushDrawListSecondPass() {
  FlushDrawList(FlushPasses::kSecond);
  KzResetDrawList();
}

void KzFlushDrawListAll() {
  KzSortDrawList();
  FlushDrawList(FlushPasses::kAll);
  KzResetDrawList();
}

int32_t KzDrawListCount() { return static_cast<int32_t>(List().entries.size()); }

}  // namespace kwal
