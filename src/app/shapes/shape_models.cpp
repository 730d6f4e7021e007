/*
 * Lends pairs of model copies to objects and draws them morphed. Load-queue jobs grow or shrink a
 * set's pool, and AttachShapeModel hands a free pair to an object or makes copies for it.
 * DrawShapeModel asks ShapeMorphWeights for target weights, adds the weighted deltas to the base
 * positions and writes the result into one of the two models. The pools and the loader's progress
 * are shared static state without locking.
 */
#include "app/shapes/shape_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/models/model_banks.h"
#include "app/models/model_free_tasks.h"
#include "app/objects/mot_obj_task.h"
#include "app/shapes/shape_banks.h"
#include "engine/load_queue_categories.h"
#include "engine/matrix_stack.h"
#include "platform/log.h"
#include "render3d/draw_list_model.h"
#include "render3d/mesh_iterators.h"
#include "render3d/model_duplicate.h"
#include "render3d/model_lifetime.h"
#include "render3d/render_core_transforms.h"

namespace kwal {
namespace {

// Indexed by set number, so the order must match the shape sets and the length must stay
// kShapeSetCount.
constexpr std::int32_t kBaseModels[kShapeSetCount] = {4871, 4878, 4882, 4889, 4895, 4898, 4902, 4911, 4913,
                                                      3534, 3891, 3894, 3895, 3896, 3897, 3898, 3899, 3900};

struct ShapeSet {
  std::vector<ShapeModelPair> pairs;  // the array; the first `count` are made
  std::int32_t count = 0;
};

std::array<ShapeSet, kShapeSetCount>& Sets() {
  static std::array<ShapeSet, kShapeSetCount> sets;
  return sets;
}

// The model-pair loader's progress (one request at a time).
struct PairLoader {
  bool active = false;
  int set = 0;
  // Target and cursor count models, not pairs: growing from 3 to 5 pairs runs the cursor from 6 up
  // to 10.
  std::int32_t target = 0;
  std::int32_t cursor = 0;
};
PairLoader g_pairs;

// The set number is not checked here; callers must have confirmed that it lies within the table.
Kz3DModel* BaseModel(int set) {
  const ModelSlot* slot = GetModelSlot(kBaseModels[set]);
  return slot != nullptr ? slot->model : nullptr;
}

Kz3DModel* CopyBase(int set) {
  Kz3DModel* base = BaseModel(set);
  return base != nullptr ? Kz3DModelDuplicate(base, kDuplicatePacked) : nullptr;
}

// Nulling each pointer makes a second call harmless. The owner field is left alone.
void ReleasePairModels(ShapeModelPair& pair) {
  for (Kz3DModel*& model : pair.models) {
    if (model != nullptr) Kz3DModelRelease(model);
    model = nullptr;
  }
}

// A time held inside its loop: an exact non-zero multiple of the loop is the
// loop's end, not its start.
float WrapTime(float t, float loop) {
  // With a loop of 3, 7.5 becomes 1.5, 6 becomes 3 and 0 stays 0. The loop must not be 0; both
  // callers rule that out first.
  float time = t - loop * std::trunc(t / loop);
  if (t != 0.0f && time == 0.0f) time = loop;
  return time;
}

}  // namespace

std::int32_t ShapeSetBaseModel(int set) { return set >= 0 && set < kShapeSetCount ? kBaseModels[set] : -1; }

// Unlike ShapeSetBaseModel, this does no range check, so the caller must pass an existing set
// number.
const std::vector<ShapeModelPair>& GetShapeSetPairs(int set) {
  return Sets()[static_cast<std::size_t>(set)].pairs;
}

std::int32_t GetShapeSetPairCount(int set) { return Sets()[static_cast<std::size_t>(set)].count; }

// The first call for a request settles it at once or starts a growth; during a growth each call
// makes one model, which spreads the copying over several queue steps. While a growth is active
// the job is not read again, and g_pairs alone says what to do.
std::int32_t ShpMdlLoadStep(const LoadJob& job) {
  if (!g_pairs.active) {
    const int set = job.id & 0xFFFF;
    // The mask drops any sign bits the shift may bring in.
    const std::int32_t wanted = (job.id >> 16) & 0xFFFF;
    if (set >= kShapeSetCount) {
      platform::LogWarning("shape set %d does not exist; request ignored", set);
      return kLoadResultFinished;
    }
    ShapeSet& shapes = Sets()[static_cast<std::size_t>(set)];
    const std::int32_t have = shapes.count;
    if (wanted == have) return kLoadResultFinished;
    if (wanted < have) {
      const auto owned = std::count_if(shapes.pairs.begin(), shapes.pairs.begin() + have,
                                       [](const ShapeModelPair& pair) { return pair.owner != nullptr; });
      // Lent pairs are still in use by their objects, so the pool cannot go below their number.
      if (owned > wanted) return kLoadResultFinished;  // the shrink is abandoned
      std::vector<ShapeModelPair> kept;
      // Lent pairs are kept first, then free ones fill the remaining places. With 4 pairs, 1 and 3
      // lent and 3 wanted, the first pass keeps 1 and 3, the second keeps 0 and releases the
      // models of 2. The kept pairs change places, so an index into the pool does not survive a
      // shrink.
      for (int pass = 0; pass < 2; ++pass) {
        for (std::int32_t i = 0; i < have; ++i) {
          ShapeModelPair& pair = shapes.pairs[static_cast<std::size_t>(i)];
          const bool taken = pair.owner != nullptr;
          if ((pass == 0) != taken) continue;
          if (static_cast<std::int32_t>(kept.size()) < wanted) {
            kept.push_back(pair);
          } else {
            ReleasePairModels(pair);
          }
        }
      }
      shapes.pairs = std::move(kept);
      shapes.count = wanted;
      return kLoadResultFinished;
    }
    // The array gets its full size now, while count stays behind until pairs are finished.
    shapes.pairs.resize(static_cast<std::size_t>(wanted));
    g_pairs = {true, set, 2 * wanted, 2 * have};
  }
  ShapeSet& shapes = Sets()[static_cast<std::size_t>(g_pairs.set)];
  if (g_pairs.cursor < g_pairs.target) {
    ShapeModelPair& pair = shapes.pairs[static_cast<std::size_t>(g_pairs.cursor / 2)];
    // An even cursor fills the first model of a pair, an odd one the second: cursor 7 is the
    // second model of pair 3.
    pair.models[g_pairs.cursor % 2] = CopyBase(g_pairs.set);
    // The pair counts only after its second model has been handled, which keeps AttachShapeModel
    // from lending a half-made one.
    if (g_pairs.cursor % 2 == 1) ++shapes.count;
    ++g_pairs.cursor;
  }
  if (g_pairs.cursor < g_pairs.target) return kLoadResultInProgress;
  g_pairs = PairLoader{};
  return kLoadResultFinished;
}

std::int32_t ShpMdlRelease(const LoadJob& job) {
  const int set = job.id & 0xFFFF;
  if (set >= kShapeSetCount) return kLoadResultFinished;
  ShapeSet& shapes = Sets()[static_cast<std::size_t>(set)];
  for (ShapeModelPair& pair : shapes.pairs) ReleasePairModels(pair);
  shapes.pairs.clear();
  shapes.count = 0;
  // A growth of this set must stop here, since its next step would index the array just cleared.
  // Growth of another set goes on.
  if (g_pairs.active && g_pairs.set == set) g_pairs = PairLoader{};
  return kLoadResultFinished;
}

void AttachShapeModel(ShapeModelRef& ref) {
  const int set = ref.shape_set;
  if (set < 0 || set >= kShapeSetCount) return;
  // The base model's bank may still be on its way.
  for (int turns = 0; turns < 100000 && BaseModel(set) == nullptr && GetLoadQueuePending() > 0; ++turns)
    PumpLoadQueue();
  // Only copies the object owns are freed; pool models stay with their set. This must happen
  // before the pointers are overwritten below.
  if ((ref.flags & kShapeOwnsModels) != 0) {
    for (Kz3DModel*& model : ref.models) {
      SpawnModelFreeTask(model);
      model = nullptr;
    }
  }
  ShapeSet& shapes = Sets()[static_cast<std::size_t>(set)];
  for (std::int32_t i = 0; i < shapes.count; ++i) {
    ShapeModelPair& pair = shapes.pairs[static_cast<std::size_t>(i)];
    if (pair.owner != nullptr) continue;
    ref.models[0] = pair.models[0];
    ref.models[1] = pair.models[1];
    ref.flags &= ~kShapeOwnsModels;
    // The pool remembers the address of ref, so the object must not move while it holds the pair,
    // and has to give it back through ReleaseShapeModelUser before it goes.
    pair.owner = &ref;
    return;
  }
  ref.models[0] = CopyBase(set);
  ref.models[1] = CopyBase(set);
  // The flag makes the next attach free these copies instead of treating them as borrowed.
  ref.flags |= kShapeOwnsModels;
}

// Only the pool's side is cleared: the models stay for the next borrower, and the user's own
// pointers are not touched.
void ReleaseShapeModelUser(std::int16_t shape_set, const ShapeModelRef* user) {
  if (shape_set < 0 || shape_set >= kShapeSetCount) return;
  for (ShapeModelPair& pair : Sets()[static_cast<std::size_t>(shape_set)].pairs) {
    if (pair.owner == user) {
      pair.owner = nullptr;
      return;
    }
  }
}

std::vector<std::pair<int, float>> ShapeMorphWeights(const ShapeModelRef& ref, float* evaluated,
                                                     bool* ended) {
  std::vector<std::pair<int, float>> weights;
  *evaluated = 0.0f;
  *ended = false;
  const ShapeData* data =
      GetShapeData(ref.shape_set >= 0 && ref.shape_set < kShapeSetCount ? ref.shape_set : -1);
  if (data == nullptr) return weights;
  // The delta lists that exist, by number from 1.
  std::vector<int> present;
  // Closing the gaps lets the sequence skip missing lists: if only lists 1 and 3 exist, the second
  // step goes to list 3.
  for (std::size_t i = 0; i < data->lists.size(); ++i) {
    if (data->lists[i]) present.push_back(static_cast<int>(i) + 1);
  }
  constexpr float kTimeRatio = 1.0f;
  if (ref.animation < 0) {
    const int c = static_cast<int>(present.size());
    if (c == 0) return weights;
    const float time = WrapTime(ref.time, static_cast<float>(c));
    *evaluated = time;
    *ended = ref.speed / kTimeRatio + time > static_cast<float>(c);
    // The whole part picks the step and the fraction blends it. With 3 targets, time 1.25 gives
    // target 1 a weight of 0.75 and target 2 a weight of 0.25. At time 3 target 3 gets 1, and the
    // add for a fourth is dropped by the range test.
    const int k = static_cast<int>(std::trunc(time));
    const float f = time - static_cast<float>(k);
    auto add = [&](int nth, float w) {
      if (nth >= 1 && nth <= c) weights.emplace_back(present[static_cast<std::size_t>(nth - 1)], w);
    };
    if (k == 0) {
      // The first step blends from the plain base shape, which needs no weight of its own.
      add(1, f);
    } else {
      add(k, 1.0f - f);
      add(k + 1, f);
    }
    return weights;
  }
  const ShapeFrame* frame = GetShapeFrame(ref.animation);
  // A loop length of 0 would make WrapTime divide by zero.
  if (frame == nullptr || frame->loop_length <= 0) return weights;
  const float loop = static_cast<float>(frame->loop_length);
  const float time = WrapTime(ref.time, loop);
  *evaluated = time;
  *ended = ref.speed / kTimeRatio + time > loop;
  // The frame and the shape data come from separate members, so their counts may differ; the
  // smaller one keeps both indexes in range.
  const int curves = std::min(frame->curve_count, data->table_count - 1);
  for (int i = 0; i < curves; ++i) {
    const auto& curve = frame->curves[static_cast<std::size_t>(i)];
    if (!curve) continue;
    const float w = EvalSplineChannel(*curve, time);
    if (w != 0.0f && data->lists[static_cast<std::size_t>(i)]) weights.emplace_back(i + 1, w);
  }
  return weights;
}

void DrawShapeModel(ShapeModelRef& ref) {
  Kz3DModel* model = ref.models[FrameParity() & 1];
  if (model == nullptr) return;
  const ShapeData* data =
      GetShapeData(ref.shape_set >= 0 && ref.shape_set < kShapeSetCount ? ref.shape_set : -1);
  if (data == nullptr) return;
  // The sums build up in a private copy, because the base positions are shared by the objects
  // using this set.
  std::vector<std::array<float, 3>> positions(data->base.size());
  for (std::size_t v = 0; v < data->base.size(); ++v) {
    for (int k = 0; k < 3; ++k) positions[v][static_cast<std::size_t>(k)] = data->base[v].position[k];
  }
  float evaluated = 0.0f;
  bool ended = false;
  for (const auto& [list, weight] : ShapeMorphWeights(ref, &evaluated, &ended)) {
    // The list is known to exist, since ShapeMorphWeights returns only numbers of lists that are
    // present.
    for (const ShapeDelta& delta : *data->lists[static_cast<std::size_t>(list - 1)]) {
      for (int k = 0; k < 3; ++k)
        positions[static_cast<std::size_t>(delta.index)][static_cast<std::size_t>(k)] +=
            weight * delta.delta[k];
    }
  }
  if (ended) {
    ref.flags |= kShapeAnimationEnded;
  } else {
    ref.flags &= ~kShapeAnimationEnded;
  }
  // The vertex writes belong between this refresh and the commit after them.
  Kz3DModelRefreshBuffers(model);
  for (std::size_t v = 0; v < data->base.size(); ++v) {
    const ShapeBaseVertex& base = data->base[v];
    std::uint8_t* vertex = Kz3DMeshGetVertex(model, base.mesh, base.group, base.vertex);
    // Only the first 12 bytes of a vertex, its position, are replaced; the other vertex data keeps
    // the base model's values.
    if (vertex != nullptr) std::memcpy(vertex, positions[v].data(), 12);
  }
  Kz3DModelCommitBuffers(model);
  KzSetWorldMatrix(*KzGetCurrentMatrix());
  KzDrawObject(model);
  // Set only when a model was drawn; the early returns above leave the previous time standing.
  ref.evaluated_time = evaluated;
}

void ReleaseAllShapeData() {
  ReleaseAllShapeBanks();
  for (ShapeSet& shapes : Sets()) {
    for (ShapeModelPair& pair : shapes.pairs) ReleasePairModels(pair);
    shapes.pairs.clear();
    shapes.count = 0;
  }
  // Any growth under way is dropped with the arrays it was filling.
  g_pairs = PairLoader{};
}

void RegisterShapeHandlers() {
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SHPDBK, kLoadKindLoad, &ShpdBankLoadStep));
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SHPDBK, kLoadKindRelease, &ShpdBankRelease));
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SHPFBK, kLoadKindLoad, &ShpfBankLoadStep));
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SHPFBK, kLoadKindRelease, &ShpfBankRelease));
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SHPMDL, kLoadKindLoad, &ShpMdlLoadStep));
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SHPMDL, kLoadKindRelease, &ShpMdlRelease));
}

}  // namespace kwal
