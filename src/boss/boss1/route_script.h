#pragma once
// Following the first boss's route script: one step per call, each fired
// when the camera's ride reaches it; chaining to the next route at an end
// record; the events of the current step timed to the motion's clock; the
// position corrections that keep the boss in frame on each route; and the
// parked cars the boss knocks into on route 6.

#include <cstdint>

#include "boss/boss1/route_data.h"
#include "engine/math_types.h"
#include "world/camera_point.h"

namespace kwal {

struct RouteCursor {
  int route = 0;
  const RouteStep* step = nullptr;
  const RouteEvent* event = nullptr;
  const RouteEvent* first_event = nullptr;
};

// What a fired step and a newly entered route do to the boss.
class RouteWalker {
 public:
  // The step's motion (and its fixed position when it names a preset).
  virtual void StartStepMotion(const RouteStep& step) = 0;
  // A new route became current: its segment life, and a request the chain
  // of the stage may carry (-1 none).
  virtual void EnterRoute(int route, int requested_action) = 0;

 protected:
  ~RouteWalker() = default;
};

// The camera is on the step's path at or past the step's position.
bool IsStepReached(const RouteStep& step, const CameraPathProgress& camera);

// The route that follows `route` when its end record names `next`; stage
// 51 chains its routes in a fixed order whatever the records say, some
// asking for the approach (action 2) on the way. `requested_action` is set
// to that action or -1.
int ChainedRoute(int stage, int route, int next, int* requested_action);

// The cursor on a route's first step, its events current; false (cursor
// untouched) for a route outside 0 to 41.
bool StartRoute(RouteCursor& cursor, int route);

struct RouteStepResult {
  bool fired = false;           // a step fired (or an action step was passed)
  int entered_route = -1;       // the route entered at an end record
  bool bad_next_route = false;  // an end record named no route of the table
};

// One route step: the current step fires when reached (its motion skipped
// while `skip_motion`, i.e. the boss is down), and an end record that names
// a next route moves the cursor onto it. At most one step fires per call.
RouteStepResult StepRoute(RouteCursor& cursor, const CameraPathProgress& camera, int stage, bool skip_motion,
                          RouteWalker& walker);

// What a fired event asks of the boss.
class RouteEventSink {
 public:
  virtual void FireEvent(const RouteEvent& event) = 0;

 protected:
  ~RouteEventSink() = default;
};

// The events of the current step whose frame the motion's clock has reached
// within one frame step; an event left further behind holds the list. At
// the end of the list it starts again from the step's first event (route 4
// falls back to the default list). Returns the events fired.
int RunRouteEvents(RouteCursor& cursor, float clock, float frame_step, RouteEventSink& sink);

// The pad vibration of a footfall: base level 6 during the recover and down
// motions, 10 otherwise, stronger the nearer the boss is (`depth` its
// distance ahead of the camera).
int FootfallVibrationLevel(std::int32_t motion, float depth);

// The camera a correction works against.
struct CorrectionCamera {
  CameraPathProgress progress;
  Matrix4 view;      // world to camera
  Matrix4 to_world;  // camera to world
};

// The lunge correction: in the camera's frame, a sideways offset beyond 4
// units drifts back (side limit), a depth beyond -177 comes back to -175
// (far limit), and a depth nearer than -38 goes back to -40 always.
Vec3 LungeCorrection(const Vec3& world, const CorrectionCamera& camera, bool side_limit, bool far_limit);

// The route's position correction (`lunge` while the lunge correction is on).
void CorrectRoutePosition(int route, Vec3& position, const CorrectionCamera& camera, bool lunge);

// The parked cars of route 6: the camera positions at which the boss knocks
// into each, the behaviour bit it marks them done with, the flag of stage
// play the car reacts to and the sound of the knock.
struct ParkedCarTrigger {
  float camera_position;
  std::uint32_t done_bit;
  int car_flag;
  std::int32_t sound;
};
inline constexpr ParkedCarTrigger kParkedCarTriggers[] = {
    {942.0f, 0x200, 1, 2889897},
    {912.0f, 0x1000, 4, 2824361},
    {889.0f, 0x800, 3, 2889897},
    {857.0f, 0x400, 2, 2824361},
};
// The first trigger not yet done (tested in that order) whose position the
// camera has passed; -1 for none.
int NextParkedCar(std::uint32_t behaviour, float camera_position);

}  // namespace kwal
