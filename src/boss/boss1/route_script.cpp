/*
 * Walks a boss through its route steps as the camera advances, fires the events timed to the
 * current motion, and nudges the boss's position to keep it within bounds. The cursor carries the
 * state between calls: StepRoute moves it along steps and into the next route, and whenever a
 * motion starts it also swaps the event list that RunRouteEvents then plays. The walker and the
 * sink carry out the effects.
 */
#include "boss/boss1/route_script.h"

#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr int kChainStage = 51;
constexpr int kDefaultListRoute = 4;

struct ChainLink {
  int from;
  int to;
  int request;
};
// Stage 51 walks its routes in its own order, whatever the end records say.
constexpr ChainLink kStage51Chain[] = {
    {19, 20, -1}, {20, 35, 2}, {23, 24, -1}, {24, 25, -1}, {25, 26, -1}, {35, 36, -1}, {36, 23, 2},
};

// Points are row vectors: the translation sits in the matrix's fourth row, and there is no divide
// by w.
Vec3 Transform(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Moves `value` the given fraction of the way to `target` while it lies
// outside [low, high].
void PullInto(float& value, float target, float low, float high, float fraction) {
  // A value of 10 pulled to 0 by 1/100 becomes 9.9. The step shrinks with the distance, and the
  // pull stops once the value is inside the band.
  if (value < low || value > high) value += (target - value) * fraction;
}

enum class Lunge { kNone, kSide, kBoth };

}  // namespace

bool IsStepReached(const RouteStep& step, const CameraPathProgress& camera) {
  return camera.path_id == step.path && camera.time >= static_cast<float>(step.position);
}

int ChainedRoute(int stage, int route, int next, int* requested_action) {
  *requested_action = -1;
  if (stage != kChainStage) return next;
  // Starting from 19 the chain runs 20, 35, 36, 23, 24, 25, 26, and the links into 35 and 23 also
  // request action 2. A route without a link keeps the next route of its end record.
  for (const ChainLink& link : kStage51Chain) {
    if (link.from == route) {
      *requested_action = link.request;
      return link.to;
    }
  }
  return next;
}

bool StartRoute(RouteCursor& cursor, int route) {
  const RouteStep* first = RouteFirstStep(route);
  // A bad route leaves the cursor as it was.
  if (first == nullptr) return false;
  cursor.route = route;
  cursor.step = first;
  cursor.event = cursor.first_event = first->events != nullptr ? first->events : DefaultEventList();
  return true;
}

RouteStepResult StepRoute(RouteCursor& cursor, const CameraPathProgress& camera, int stage, bool skip_motion,
                          RouteWalker& walker) {
  RouteStepResult result;
  if (cursor.step == nullptr) return result;
  // At most one step fires per call, so two steps at the same camera position, such as a strike
  // and the action step after it, fire on successive calls.
  if (!IsRouteEnd(*cursor.step) && IsStepReached(*cursor.step, camera)) {
    const RouteStep& step = *cursor.step;
    // An action step or a skipped motion leaves the event list alone, since the events belong to
    // the motion that is still playing.
    if (step.motion != -1 && !skip_motion) {
      walker.StartStepMotion(step);
      cursor.event = cursor.first_event = step.events != nullptr ? step.events : DefaultEventList();
    }
    ++cursor.step;
    result.fired = true;
  }
  // The step is read again after the advance, so firing a route's last step enters the next route
  // in the same call. At the fight's end the cursor rests on the end record and later calls return
  // here.
  const RouteStep& now = *cursor.step;
  if (!IsRouteEnd(now) || now.position == kNoNextRoute) return result;
  int requested = -1;
  const int next = ChainedRoute(stage, cursor.route, now.position, &requested);
  if (next < 0 || next >= kBossRouteCount) {
    // A route the table does not hold: the boss stays at this end, as at the
    // end of the fight, rather than walking off into unknown data.
    platform::LogError("boss 1: route %d names next route %d, outside 0 to %d; the route ends here",
                       cursor.route, next, kBossRouteCount - 1);
    result.bad_next_route = true;
    return result;
  }
  // The cursor already stands on the new route when the walker hears of it.
  StartRoute(cursor, next);
  result.entered_route = next;
  walker.EnterRoute(next, requested);
  return result;
}

int RunRouteEvents(RouteCursor& cursor, float clock, float frame_step, RouteEventSink& sink) {
  if (cursor.event == nullptr) return 0;
  int fired = 0;
  while (cursor.event->frame != kEndOfEvents) {
    const float frame = static_cast<float>(cursor.event->frame);
    // An event fires only while the clock is within one frame step from its frame: with a step of
    // 1, frame 8 fires from 8 up to but not including 9. Events run in list order, so a waiting
    // one holds back those behind it.
    if (clock < frame || clock >= frame + frame_step) return fired;
    sink.FireEvent(*cursor.event);
    ++cursor.event;
    ++fired;
  }
  // A finished list rewinds to play again with the motion, but on route 4 it gives way to the
  // empty default list and so plays once.
  if (cursor.route == kDefaultListRoute) {
    cursor.event = cursor.first_event = DefaultEventList();
  } else {
    cursor.event = cursor.first_event;
  }
  return fired;
}

int FootfallVibrationLevel(std::int32_t motion, float depth) {
  const bool soft = (motion >= 728 && motion <= 730) || (motion >= 800 && motion <= 803);
  const int base = soft ? 6 : 10;
  const float d = std::fabs(depth);
  if (d < 50.0f) return base + 10;
  // Depth 100 adds 5. At 50 the slope reaches the full 10, so it meets the near case without a
  // jump.
  if (d < 150.0f) return base + static_cast<int>((150.0f - d) / 10.0f);
  return base;
}

Vec3 LungeCorrection(const Vec3& world, const CorrectionCamera& camera, bool side_limit, bool far_limit) {
  // The limits are measured in camera space, where x is sideways and z is depth, and the result
  // goes back to world space.
  Vec3 local = Transform(camera.view, world);
  if (side_limit && std::fabs(local.x) > 4.0f) local.x -= local.x / 100.0f;
  // A z of -225 moves by 50 / 50 to -224. The target lies just inside the limit, so the pull
  // really crosses it instead of creeping towards it.
  if (far_limit && local.z < -177.0f) local.z += (-175.0f - local.z) / 50.0f;
  if (local.z > -38.0f) local.z += (-40.0f - local.z) / 50.0f;
  return Transform(camera.to_world, local);
}

void CorrectRoutePosition(int route, Vec3& position, const CorrectionCamera& camera, bool lunge) {
  const float at = camera.progress.time;
  const int path = camera.progress.path_id;
  Lunge limits = Lunge::kNone;
  switch (route) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
      limits = Lunge::kBoth;
      break;
    case 13:
    case 14:
    case 38:
    case 39:
    case 40:
      PullInto(position.x, 0.0f, -3.1f, 3.1f, 1.0f / 100.0f);
      break;
    case 16:
    case 17:
      if (path == 99) {
        if (at <= 600.0f) PullInto(position.x, -747.5f, -750.6f, -744.4f, 1.0f / 100.0f);
        if (at >= 670.0f) {
          position.z += (1205.73f - position.z) / 50.0f;
          position.x = std::min(position.x, -744.4f);
        }
      }
      break;
    case 19:
    case 20:
      position.x = std::max(position.x, -1290.0f);
      limits = Lunge::kSide;
      break;
    case 22:
      if (at > 600.0f) position.z = std::max(position.z, 952.0f);
      limits = Lunge::kSide;
      break;
    case 23:
    case 24:
    case 25:
    case 28:
    case 29:
      PullInto(position.x, -2452.5f, -2455.6f, -2449.4f, 1.0f / 100.0f);
      break;
    case 31:
    case 32:
      position.x = std::max(position.x, -1740.0f);
      limits = Lunge::kSide;
      break;
    case 33:
      if (at > 600.0f) {
        position.x = std::min(position.x, -1059.0f);
        position.z = std::max(position.z, 1300.0f);
      }
      limits = Lunge::kSide;
      break;
    case 35:
    case 36:
      if (path == 110) {
        if (at <= 650.0f) PullInto(position.x, -867.46f, -870.56f, -864.36f, 1.0f / 100.0f);
        if (at >= 720.0f) {
          position.z += (877.07f - position.z) / 50.0f;
          position.x = std::max(position.x, -864.4f);
        }
      }
      break;
    default:
      // Routes not listed keep their position, even in a lunge.
      return;
  }
  if (!lunge) return;
  // Routes with no limits chosen still get the near limit, which keeps the boss from coming too
  // close to the camera.
  position = LungeCorrection(position, camera, limits != Lunge::kNone, limits == Lunge::kBoth);
}

int NextParkedCar(std::uint32_t behaviour, float camera_position) {
  for (int i = 0; i < static_cast<int>(std::size(kParkedCarTriggers)); ++i) {
    const ParkedCarTrigger& car = kParkedCarTriggers[i];
    // The caller has to set the done bit; until then the same car is returned again.
    if ((behaviour & car.done_bit) != 0) continue;
    if (camera_position >= car.camera_position) return i;
  }
  return -1;
}

}  // namespace kwal
