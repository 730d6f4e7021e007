#pragma once
// The first boss's script as data: 42 routes, each a list of steps keyed to
// the camera's progress along its rail paths; each step names a motion (or
// an action change), an optional fixed position and a list of events timed
// to the motion's frames. Beside them the per-route tables: segment lives,
// the sound key that event value 21 stands for, the effect of the footfall
// events, and the positional variants of the sound keys.

#include <cstdint>

namespace kwal {

inline constexpr int kBossRouteCount = 42;

// One timed event; a list ends with frame -1.
struct RouteEvent {
  std::int32_t frame;
  std::int32_t kind;   // 1 to 6
  std::int32_t value;  // a sound key, a motion slot or an effect by kind
};

inline constexpr std::int32_t kEndOfEvents = -1;
inline constexpr std::int32_t kRouteSoundValue = 21;  // the route's own sound key

// One step; the end record has path -1 and the next route (or -1) in
// `position`.
struct RouteStep {
  std::int32_t path;
  std::int32_t position;
  std::int32_t motion;  // -1: an action step
  std::int32_t value1;  // ApplyMotion's start frame (0: a blended change); an action step's action
  std::int32_t value2;  // ApplyMotion's blend; an action step's requested action
  std::int32_t preset;  // 0: none, else a position preset
  const RouteEvent* events;
};

inline constexpr std::int32_t kRouteEndPath = -1;
inline constexpr std::int32_t kNoNextRoute = -1;

constexpr bool IsRouteEnd(const RouteStep& step) { return step.path == kRouteEndPath; }
// {-1, -1}: the end of the whole fight.
constexpr bool IsFightEnd(const RouteStep& step) { return IsRouteEnd(step) && step.position == kNoNextRoute; }

// Position x, y, z and the three angles of a fixed stand.
struct PositionPreset {
  float x, y, z;
  std::int32_t angle_x, angle_y, angle_z;
};

// The first step of a route; null outside 0 to 41.
const RouteStep* RouteFirstStep(int route);
// The alternative list that follows route 1's end record in the data: the
// boss walks on to route 7 instead of route 2.
const RouteStep* Route1AlternativeSteps();
// The list the events go back to after a down.
const RouteEvent* DefaultEventList();
// The variant's list played with its down motion (0 the first boss, 1 the
// fourth), and the list of the stumbling down (motion 811).
const RouteEvent* DownEventList(int variant);
const RouteEvent* StumbleEventList();
// Null for 0 and for an index without a preset.
const PositionPreset* GetPositionPreset(int index);

// The segment life of a route, before the play level's factor (0 outside 0
// to 41 and for the routes that are only walked).
std::int32_t RouteSegmentLife(int route);
// The sound key of event value 21 and the effect of kind-5 events (0
// outside 0 to 41).
std::int32_t RouteSoundKey(int route);
std::int32_t RouteEffectId(int route);
// The positional variant of a sound key; -1 for a key without one.
std::int32_t PositionalSoundVariant(std::int32_t key);

}  // namespace kwal
