#pragma once
// STAND-IN until the model-set loader and the shape-model packs land: the calls
// with which a dying object hands pooled models back. Both do nothing yet
// (no pool exists) except tell the model stand-in recorder
// (render3d/model_release_stubs.h); the loaders replace these bodies.

#include <cstdint>

namespace kwal {

class MotObjTask;
struct ShapeModelRef;

// Clears the first entry of the model set's instance pool that names `user`,
// which hands that entry's model trees, actor and instances back to the set. A
// negative set does nothing.
void ReleaseModelSetUser(std::int16_t model_set, const MotObjTask* user);

// Clears the first model pair of the shape set that names `user`. A negative set
// does nothing.
void ReleaseShapeModelUser(std::int16_t shape_set, const ShapeModelRef* user);

}  // namespace kwal
