#pragma once
// STAND-IN until the shape-model packs land: the call with which a dying
// object hands a lent shape-model pair back. It does nothing yet (no pool
// exists) except tell the stand-in recorder below; the shape loader
// replaces this body.

#include <cstdint>
#include <functional>
#include <string_view>

namespace kwal {

struct ShapeModelRef;

// Clears the first model pair of the shape set that names `user`. A negative set
// does nothing.
void ReleaseShapeModelUser(std::int16_t shape_set, const ShapeModelRef* user);

// Told the name of the stand-in call above and its user (tests watch the
// calls through it); an empty function stops the recording.
using PoolStandInRecorder = std::function<void(std::string_view call, const void* user)>;
void SetPoolStandInRecorder(PoolStandInRecorder recorder);

}  // namespace kwal
