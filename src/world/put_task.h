#pragma once
// `TPutTask`: the base of every stage object placed by a put record. It steps
// before it draws: "&TPutTask::ctrl" runs at priority 0x10001 (level 1: it
// stops under a pause or a menu) and "&TPutTask::disp" at 0x20004 (level 4:
// it still draws under pause levels 1 to 3). The world matrix starts as the
// identity; derived puts set it from their body and keep what they need of
// it.
//
// Shared timing rules of the camera-point puts (each class applies the
// subset its kind uses): start when the start point is reached (a started
// put stays started); stop and die when the end point is reached; on the
// frame of a cancelled event scene die for cancel mode 0, jump to the
// finished state for mode 2, ignore it otherwise; animation time advances by
// 1 / the frame-rate factor on frames the time-slow gate lets objects step.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"
#include "world/camera_point.h"
#include "world/put_record.h"

namespace kwal {

inline constexpr std::int32_t kPutCtrlPriority = 0x10001;
inline constexpr std::int32_t kPutDispPriority = 0x20004;

class TPutTask : public virtual SystemTaskLevelCheck {
 public:
  TPutTask();
  ~TPutTask() override;

  virtual void disp() {}
  virtual void ctrl() {}

  Matrix4 world = kIdentityMatrix;

 private:
  void CtrlState() { ctrl(); }
  void DispState() { disp(); }
};

// What a camera-point put does this frame by the shared rules.
enum class PutTimingStep : std::uint8_t { kWait, kStart, kRun, kEnd, kFinish };
struct PutTimingState {
  bool started = false;
};

// The three tests of the shared rules, for the classes that run them in an
// order of their own. `TestPutStart` is true on the frame on which the put
// starts: its start point is reached, or (a put without a start point) on
// its first call; a started put stays started and is not started again.
bool TestPutStart(PutTimingState& state, const PutTiming& timing, const CameraPathProgress& camera,
                  float factor);
bool TestPutEnd(const PutTiming& timing, const CameraPathProgress& camera, float factor);
enum class PutCancelAction : std::uint8_t { kNone, kRemove, kFinish };
// `cancelled`: the event-cancel flag of this frame. A put sent to its
// finished state counts as started.
PutCancelAction TestPutCancel(PutTimingState& state, const PutTiming& timing, bool cancelled);

// The usual order: the start test, the end test, then the cancel rule. So a
// put whose start and end points are crossed on one frame goes before it is
// ever drawn, and a put that reaches its end point on the frame of a cancel
// ends rather than finishing.
PutTimingStep StepPutTiming(PutTimingState& state, const PutTiming& timing, bool cancelled,
                            const CameraPathProgress& camera, float factor);
// The same against the live camera.
PutTimingStep StepPutTiming(PutTimingState& state, const PutTiming& timing, bool cancelled);

}  // namespace kwal
