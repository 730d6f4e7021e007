#pragma once
// `TDynamicPut`: a put task that plays one animated model once where it was
// modelled (its world matrix stays the identity). The time is held at the
// end; the task dies when the camera reaches path 32 at time 60 or on the
// frame of an event cancel. The parked cars create it for their blow-ups.

#include <cstdint>

#include "world/dynamic/dynamic_class.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr CameraPoint kDynamicPutEndPoint{32, 60.0f};

class TDynamicPut : public TPutTask, public DynamicClass {
 public:
  explicit TDynamicPut(std::int32_t animation) : DynamicClass(animation) {}
  void ctrl() override;
  void disp() override;
};

// A `TDynamicPut` as a child of the running task; null when the task heap is full.
TDynamicPut* CreateDynamicPut(std::int32_t animation);

}  // namespace kwal
