#pragma once
// Records the effects that stage play and the enemies start through the
// effect hooks, for tests that run without the effect system: the hooks
// are installed for the recorder's lifetime and put back to doing nothing
// after it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"
#include "stage/effects/effect_hooks.h"

namespace kwal::testing {

struct RecordedEffect {
  std::string call;          // the hook's name, "CreateFcvEffect"
  std::int32_t effect = -1;  // effect id, kind, sound or blood-fall kind
  Vec3 position{};
  EffectAngles rotation{};
  Vec3 scale{1.0f, 1.0f, 1.0f};
  float rate = 1.0f;
  std::int32_t put_flags = 0;
  const std::int32_t* flag = nullptr;
};

class EffectRecorder {
 public:
  EffectRecorder();
  ~EffectRecorder();
  EffectRecorder(const EffectRecorder&) = delete;
  EffectRecorder& operator=(const EffectRecorder&) = delete;

  // How many calls of a hook were recorded since the last look at it (they
  // are then forgotten).
  int Count(std::string_view call);
  std::vector<RecordedEffect> Take();

  std::vector<RecordedEffect> effects;
};

}  // namespace kwal::testing
