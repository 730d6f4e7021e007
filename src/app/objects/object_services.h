#pragma once
// STAND-IN until the model-set loader and the shape-model packs land: the calls
// with which a dying object hands pooled models back. Both do nothing yet
// (no pool exists) except tell the stand-in recorder below; the loaders
// replace these bodies.

#include <cstdint>
#include <functional>
#include <string_view>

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

// Told the name of each stand-in call above and its user (tests watch the
// calls through it); an empty function stops the recording.
using PoolStandInRecorder = std::function<void(std::string_view call, const void* user)>;
void SetPoolStandInRecorder(PoolStandInRecorder recorder);

}  // namespace kwal
