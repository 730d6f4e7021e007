#pragma once
// The record through which an object shows a morphing ("shape") model: its
// shape set and animation, its clock, and the two model copies it draws on
// alternate frames, which are either a pair lent by the shape set or its own.

#include <cstdint>

#include "render3d/model_records.h"

namespace kwal {

// Flag bit of ShapeModelRef::flags: the two models are the object's own copies.
inline constexpr std::uint32_t kShapeOwnsModels = 2;
// Set by the draw when the animation's next step passes its end.
inline constexpr std::uint32_t kShapeAnimationEnded = 1;

struct ShapeModelRef {
  std::uint32_t flags;
  std::int16_t shape_set;  // -1 for none
  std::int16_t animation;  // negative: step through the morph targets in sequence
  float evaluated_time;
  float time;
  float speed;
  Kz3DModel* models[2];  // drawn on even and odd frames
};

// No shape set, no animation, speed 1, no models.
void InitShapeModelRef(ShapeModelRef& ref);
// Gives the models back: own copies are released (and the pointers cleared),
// a lent pair goes back to the shape set.
void DetachShapeModel(ShapeModelRef& ref);

}  // namespace kwal
