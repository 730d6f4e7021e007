#pragma once
// The debris of a broken prop: `TBRK_DYN` plays an animated model to its end
// (not held back by time-slow), then fades it out over 40 frames and dies;
// `TBRK_FCV` plays an FCV effect once and dies at its end. Both are placed
// by a world matrix; the breakable props create them.

#include <cstdint>

#include "world/dynamic/dynamic_class.h"
#include "world/effects/fcv_eff_class.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr std::int32_t kBrokenFadeFrames = 40;

class TBRK_DYN : public TPutTask, public DynamicClass {
 public:
  TBRK_DYN(std::int32_t animation, const Matrix4& place);
  void ctrl() override;
  void disp() override;

  std::int32_t fade_count = 0;
};

class TBRK_FCV : public TPutTask {
 public:
  TBRK_FCV(std::int32_t effect_id, const Matrix4& place);
  void ctrl() override;
  void disp() override;

  fcvEffClass effect;
};

// The tasks as children of the running task; null when the task heap is full.
TBRK_DYN* CreateBrokenDynamic(std::int32_t animation, const Matrix4& place);
TBRK_FCV* CreateBrokenEffect(std::int32_t effect, const Matrix4& place);

}  // namespace kwal
