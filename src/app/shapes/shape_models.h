#pragma once
// Morphing ("shape") models: the 18 shape sets, each a shape data entry, a
// base model of the model banks and a pool of model pairs (private copies
// of the base model) that objects borrow, so that each object showing a
// morphing face owns two models and draws them on alternate frames. Pairs
// grow and shrink through "JOB_CATEGORY_SHPMDL" requests.

#include <cstdint>
#include <utility>
#include <vector>

#include "app/objects/shape_model_ref.h"
#include "engine/load_queue.h"

namespace kwal {

inline constexpr int kShapeSetCount = 18;

struct ShapeModelPair {
  const ShapeModelRef* owner = nullptr;
  Kz3DModel* models[2] = {};
};

// The base model id of set `set`; -1 outside 0 to 17.
std::int32_t ShapeSetBaseModel(int set);
const std::vector<ShapeModelPair>& GetShapeSetPairs(int set);
// Pairs made so far (the array may hold more, still empty, while growing).
std::int32_t GetShapeSetPairCount(int set);

// The queue's handlers; the request id holds the set in its low 16 bits and
// the wanted pair count in its high 16 bits.
std::int32_t ShpMdlLoadStep(const LoadJob& job);
std::int32_t ShpMdlRelease(const LoadJob& job);

// `AttachShapeModel`: the object gets the first free pair of its set, or two
// copies of its own when every pair is taken. Copies it owned before go to
// delayed free tasks first.
void AttachShapeModel(ShapeModelRef& ref);
// `DrawShapeModel`: the model of this frame's parity morphed to the object's
// time and drawn under the current matrix.
void DrawShapeModel(ShapeModelRef& ref);

// The morph targets (delta list numbers from 1) and weights for a time:
// stepping through the targets in sequence (animation negative) or by the
// weight curves of shape frame `animation`. `evaluated` receives the time
// used and `ended` whether the animation reached its end.
std::vector<std::pair<int, float>> ShapeMorphWeights(const ShapeModelRef& ref, float* evaluated, bool* ended);

// Gives a lent pair back: the first pair of the set that names `user` is
// free again. A negative set does nothing.
void ReleaseShapeModelUser(std::int16_t shape_set, const ShapeModelRef* user);

// Every shape bank, every set's pairs, the loader idle.
void ReleaseAllShapeData();
// The handlers of the three shape categories on the load queue.
void RegisterShapeHandlers();

}  // namespace kwal
