#include "demo_camera_paths.h"

#include <cmath>
#include <numbers>

#include "afs_writer.h"
#include "boss1_camera_paths.h"
#include "boss2_camera_paths.h"
#include "boss3_camera_paths.h"
#include "boss5_camera_paths.h"
#include "engine/math_types.h"
#include "stage/camera/camera_path_tables.h"

namespace kwal::datagen {
namespace {

// The start pose of the demo stage: at eye height, looking down the corridor.
constexpr float kEyeHeight = 15.0f;
constexpr float kFieldOfView = 45.0f;
constexpr float kLookAhead = 100.0f;

// The rail runs from the corridor's entrance 360 units down it, swaying
// gently from side to side; the circle goes round a point two thirds down.
constexpr float kRailLength = 360.0f;
constexpr float kRailSway = 10.0f;
constexpr float kCircleCentre[3] = {0.0f, 0.0f, -240.0f};
constexpr float kCircleRadius = 40.0f;
constexpr float kCircleHeight = 30.0f;
constexpr int kCurveKeys = 16;

std::vector<SplineKey> Constant(float value) { return {SplineKey{0.0f, value, 0.0f, 0.0f}}; }

// Keys at even times over [0, end] of a curve given with its slope.
template <typename Curve>
std::vector<SplineKey> Sampled(float end, Curve curve) {
  std::vector<SplineKey> keys;
  for (int k = 0; k < kCurveKeys; ++k) {
    const float time = end * static_cast<float>(k) / static_cast<float>(kCurveKeys - 1);
    const auto [value, slope] = curve(time);
    keys.push_back(SplineKey{time, value, slope, slope});
  }
  return keys;
}

struct ValueSlope {
  float value;
  float slope;
};

CameraPathSource StillPath() {
  CameraPathSource path;
  path.channels = {Constant(0.0f),       Constant(kEyeHeight),  Constant(0.0f), Constant(0.0f),
                   Constant(kEyeHeight), Constant(-kLookAhead), Constant(0.0f), Constant(kFieldOfView)};
  return path;
}

// A camera standing still at `eye`, looking at `target`.
CameraPathSource FixedView(const Vec3& eye, const Vec3& target) {
  CameraPathSource path;
  path.channels = {Constant(eye.x),    Constant(eye.y),    Constant(eye.z), Constant(target.x),
                   Constant(target.y), Constant(target.z), Constant(0.0f),  Constant(kFieldOfView)};
  return path;
}

// A camera that holds one view until `until`, then turns to another,
// held from `from` on.
CameraPathSource TwoViews(const Vec3& eye_a, const Vec3& target_a, float until, const Vec3& eye_b,
                          const Vec3& target_b, float from) {
  const auto hold = [&](float a, float b) {
    return std::vector<SplineKey>{{0.0f, a, 0.0f, 0.0f}, {until, a, 0.0f, 0.0f}, {from, b, 0.0f, 0.0f}};
  };
  CameraPathSource path;
  path.channels = {hold(eye_a.x, eye_b.x),
                   hold(eye_a.y, eye_b.y),
                   hold(eye_a.z, eye_b.z),
                   hold(target_a.x, target_b.x),
                   hold(target_a.y, target_b.y),
                   hold(target_a.z, target_b.z),
                   Constant(0.0f),
                   Constant(kFieldOfView)};
  return path;
}

CameraPathSource RailPath() {
  const float end = kDemoRailEndTime;
  const float sway_rate = 2.0f * std::numbers::pi_v<float> / end;
  auto sway = [=](float ahead) {
    return [=](float time) {
      const float angle = sway_rate * (time + ahead);
      return ValueSlope{kRailSway * std::sin(angle), kRailSway * sway_rate * std::cos(angle)};
    };
  };
  auto depth = [=](float offset) {
    return [=](float time) { return ValueSlope{offset - kRailLength * time / end, -kRailLength / end}; };
  };
  CameraPathSource path = StillPath();
  path.channels[0] = Sampled(end, sway(0.0f));
  path.channels[2] = Sampled(end, depth(0.0f));
  // The look-at point runs ahead of the camera on the same sway.
  path.channels[3] = Sampled(end, sway(kLookAhead * end / kRailLength));
  path.channels[5] = Sampled(end, depth(-kLookAhead));
  return path;
}

// Straight ahead at an even pace, the look-at point as far ahead as ever.
CameraPathSource FeelerApproachPath() {
  const float end = kDemoFeelerApproachEndTime;
  const float rate = -kDemoFeelerApproachDepth / end;
  auto depth = [=](float offset) {
    return [=](float time) { return ValueSlope{offset + rate * time, rate}; };
  };
  CameraPathSource path = StillPath();
  path.channels[2] = Sampled(end, depth(0.0f));
  path.channels[5] = Sampled(end, depth(-kLookAhead));
  return path;
}

CameraPathSource CirclePath() {
  const float end = kDemoCircleEndTime;
  const float rate = 2.0f * std::numbers::pi_v<float> / end;
  auto around = [=](int axis, bool cosine) {
    return [=](float time) {
      const float angle = rate * time;
      const float value = cosine ? std::cos(angle) : std::sin(angle);
      const float slope = cosine ? -std::sin(angle) : std::cos(angle);
      return ValueSlope{kCircleCentre[axis] + kCircleRadius * value, kCircleRadius * rate * slope};
    };
  };
  CameraPathSource path = StillPath();
  path.channels[0] = Sampled(end, around(0, false));
  path.channels[1] = Constant(kCircleHeight);
  path.channels[2] = Sampled(end, around(2, true));
  path.channels[3] = Constant(kCircleCentre[0]);
  path.channels[5] = Constant(kCircleCentre[2]);
  return path;
}

// The menu figures' views: a figure stands at the origin facing +z; the
// close views (field of view 20) frame it whole from a distance, the wide
// views (45) from nearer. Female figures are seen from a little lower.
CameraPathSource FigureView(float distance, float eye_height, float look_height, float field_of_view) {
  CameraPathSource path;
  path.channels = {Constant(0.0f),        Constant(eye_height), Constant(distance), Constant(0.0f),
                   Constant(look_height), Constant(0.0f),       Constant(0.0f),     Constant(field_of_view)};
  return path;
}

// The flying lamp: position and three angles (channels 3 to 5) of an object
// rising in a slow spiral in front of the demo stage's start.
CameraPathSource LampFlight() {
  const float end = kDemoLampFlightEndTime;
  const float rate = 2.0f * std::numbers::pi_v<float> / end;
  auto around = [=](float radius, float centre, bool cosine) {
    return [=](float time) {
      const float angle = rate * time;
      const float value = cosine ? std::cos(angle) : std::sin(angle);
      const float slope = cosine ? -std::sin(angle) : std::cos(angle);
      return ValueSlope{centre + radius * value, radius * rate * slope};
    };
  };
  auto rising = [=](float from, float to) {
    return [=](float time) { return ValueSlope{from + (to - from) * time / end, (to - from) / end}; };
  };
  CameraPathSource path;
  path.channels[0] = Sampled(end, around(12.0f, 0.0f, false));
  path.channels[1] = Sampled(end, rising(8.0f, 30.0f));
  path.channels[2] = Sampled(end, around(12.0f, -60.0f, true));
  path.channels[3] = Constant(0.0f);
  path.channels[4] = Sampled(end, rising(0.0f, 65535.0f));
  path.channels[5] = Constant(0.0f);
  path.channels[6] = Constant(0.0f);
  path.channels[7] = Constant(kFieldOfView);
  return path;
}

// The game over's flight: a quarter turn round the characters at the origin,
// sinking from above them to their eye level and closing in; each path
// starts from its own side.
CameraPathSource GameOverFlight(int variant) {
  const float end = kDemoGameOverFlightEndTime;
  const float start = static_cast<float>(variant) * std::numbers::pi_v<float> / 2.0f;
  const float sweep = std::numbers::pi_v<float> / 2.0f;
  auto radius = [=](float time) { return 60.0f - 25.0f * time / end; };
  auto around = [=](bool cosine) {
    return [=](float time) {
      const float angle = start + sweep * time / end;
      const float r = radius(time);
      const float dr = -25.0f / end;
      const float da = sweep / end;
      const float value = cosine ? std::cos(angle) : std::sin(angle);
      const float turning = cosine ? -std::sin(angle) : std::cos(angle);
      return ValueSlope{r * value, dr * value + r * da * turning};
    };
  };
  auto sinking = [=](float time) { return ValueSlope{40.0f - 28.0f * time / end, -28.0f / end}; };
  CameraPathSource path;
  path.channels = {Sampled(end, around(false)),
                   Sampled(end, sinking),
                   Sampled(end, around(true)),
                   Constant(0.0f),
                   Constant(8.0f),
                   Constant(0.0f),
                   Constant(0.0f),
                   Constant(kFieldOfView)};
  return path;
}

// The ranking's flight (path 193, which the profile's mode select also
// holds at time 0): from the start pose a slow crane up and to the right,
// turning down to the ring of models over the arena's sand, so that the
// sand fills the bottom of the picture under the rows.
CameraPathSource RankingFlight() {
  const float end = kDemoRankingFlightEndTime;
  const auto eased = [end](float from, float to) {
    return [=](float time) {
      const float t = time / end;
      const float ease = t * t * (3 - 2 * t);
      const float slope = (to - from) * 6 * t * (1 - t) / end;
      return ValueSlope{from + (to - from) * ease, slope};
    };
  };
  CameraPathSource path = StillPath();
  path.channels[0] = Sampled(end, eased(0.0f, 30.0f));
  path.channels[1] = Sampled(end, eased(kEyeHeight, 55.0f));
  path.channels[2] = Sampled(end, eased(0.0f, 30.0f));
  path.channels[4] = Sampled(end, eased(kEyeHeight, 0.0f));
  path.channels[5] = Sampled(end, eased(-kLookAhead, -60.0f));
  return path;
}

// An ending's flight: from `from` to `to` (angles round the figures' spot,
// 0 straight behind them, positive to their right), at a distance and
// height that ease from the first pair to the second, looking at the
// figures' chests and past them at the city.
struct EndingFlightShape {
  float from_angle, to_angle;
  float from_distance, to_distance;
  float from_height, to_height;
};

CameraPathSource EndingFlight(const EndingFlightShape& shape) {
  const float end = kDemoEndingFlightEndTime;
  // Smooth from standstill to standstill: e(t) and its slope.
  const auto ease = [end](float time) {
    const float t = time / end;
    return ValueSlope{t * t * (3 - 2 * t), 6 * t * (1 - t) / end};
  };
  const auto blend = [&](float a, float b, float time) {
    const ValueSlope e = ease(time);
    return ValueSlope{a + (b - a) * e.value, (b - a) * e.slope};
  };
  const auto around = [&](bool cosine) {
    return [=](float time) {
      const ValueSlope angle = blend(shape.from_angle, shape.to_angle, time);
      const ValueSlope distance = blend(shape.from_distance, shape.to_distance, time);
      const float value = cosine ? std::cos(angle.value) : std::sin(angle.value);
      const float turning = cosine ? -std::sin(angle.value) : std::cos(angle.value);
      const float centre = cosine ? kDemoEndingSpot.z : kDemoEndingSpot.x;
      return ValueSlope{centre + distance.value * value,
                        distance.slope * value + distance.value * angle.slope * turning};
    };
  };
  const auto height = [&](float time) { return blend(shape.from_height, shape.to_height, time); };
  CameraPathSource path;
  path.channels = {Sampled(end, around(false)),
                   Sampled(end, height),
                   Sampled(end, around(true)),
                   Constant(kDemoEndingSpot.x),
                   Constant(kDemoEndingSpot.y + 11.0f),
                   Constant(kDemoEndingSpot.z - 10.0f),
                   Constant(0.0f),
                   Constant(kFieldOfView)};
  return path;
}

}  // namespace

const CameraPathSource& DemoCameraPathSource(std::int16_t path) {
  static const CameraPathSource still = StillPath();
  static const CameraPathSource ranking_flight = RankingFlight();
  static const CameraPathSource rail = RailPath();
  static const CameraPathSource circle = CirclePath();
  static const CameraPathSource feeler_approach = FeelerApproachPath();
  static const CameraPathSource male_close = FigureView(56.0f, 10.0f, 9.0f, 20.0f);
  static const CameraPathSource male_wide = FigureView(30.0f, 11.0f, 9.5f, 45.0f);
  static const CameraPathSource female_close = FigureView(54.0f, 9.5f, 8.8f, 20.0f);
  static const CameraPathSource female_wide = FigureView(29.0f, 10.5f, 9.2f, 45.0f);
  static const CameraPathSource lamp = LampFlight();
  static const CameraPathSource game_over[4] = {GameOverFlight(0), GameOverFlight(1), GameOverFlight(2),
                                                GameOverFlight(3)};
  static const CameraPathSource door_view =
      TwoViews({0.0f, 9.0f, 32.0f}, {0.0f, 6.0f, 0.0f}, kDemoDoorViewEndTime, kDemoLiftViewEye,
               kDemoLiftViewTarget, kDemoLiftViewStartTime);
  static const CameraPathSource lift_view = FixedView(kDemoLiftViewEye, kDemoLiftViewTarget);
  static const CameraPathSource parked_car_view =
      FixedView({-10.0f, 15.0f, -1370.0f}, {-60.0f, -18.0f, -1500.0f});
  static const CameraPathSource car_view = FixedView({-30.0f, 30.0f, 40.0f}, {3.0f, 8.0f, 90.0f});
  static const CameraPathSource year_counter_view = FixedView({-8.4f, 14.9f, 20.0f}, {-8.4f, 14.76f, 14.96f});
  // The bonus boxes' clearing seen from its side, 40 degrees down from 80
  // units away: the trees and a bench round it, and the boxes, which stand
  // ten units or so apart, keep their word boxes apart on the screen.
  static const CameraPathSource bonus_box_view = FixedView({367.7f, 176.4f, 68.3f}, {411.0f, 125.0f, 25.0f});
  static const CameraPathSource practice_view = FixedView({415.0f, 230.0f, 60.0f}, {415.0f, 195.0f, -100.0f});
  // Endings 2 to 5: from behind the figures round to their right, round to
  // their left, closing in on their faces, and rising over them all.
  static const CameraPathSource endings[4] = {
      EndingFlight({0.0f, 0.9f, 70.0f, 45.0f, 18.0f, 14.0f}),
      EndingFlight({-0.2f, -1.1f, 60.0f, 40.0f, 14.0f, 16.0f}),
      EndingFlight({0.3f, 2.4f, 55.0f, 32.0f, 16.0f, 13.0f}),
      EndingFlight({-0.6f, 0.6f, 60.0f, 75.0f, 14.0f, 40.0f}),
  };
  if (path >= kDemoFirstEndingPath && path < kDemoFirstEndingPath + 4)
    return endings[path - kDemoFirstEndingPath];
  if (path >= kDemoGameOverFirstPath && path <= kDemoGameOverLastPath) {
    return game_over[path - kDemoGameOverFirstPath];
  }
  if (const CameraPathSource* boss = Boss1CameraPath(path)) return *boss;
  if (const CameraPathSource* boss = Boss2CameraPath(path)) return *boss;
  if (const CameraPathSource* boss = Boss3CameraPath(path)) return *boss;
  if (const CameraPathSource* boss = Boss5CameraPath(path)) return *boss;
  switch (path) {
    case kDemoRailPath:
      return rail;
    case kDemoRankingFlightPath:
      return ranking_flight;
    case kDemoCirclePath:
      return circle;
    case kDemoFeelerApproachPath:
      return feeler_approach;
    case kDemoMaleCloseViewPath:
      return male_close;
    case kDemoMaleWideViewPath:
      return male_wide;
    case kDemoFemaleCloseViewPath:
      return female_close;
    case kDemoFemaleWideViewPath:
      return female_wide;
    case kDemoLampFlightPath:
      return lamp;
    case kDemoDoorViewPath:
      return door_view;
    case kDemoParkedCarViewPath:
      return parked_car_view;
    case kDemoYearCounterViewPath:
      return year_counter_view;
    case kDemoCarViewPath:
      return car_view;
    case kDemoLiftViewPath:
      return lift_view;
    case kDemoBonusBoxViewPath:
      return bonus_box_view;
    case kDemoPracticeViewPath:
      return practice_view;
    default:
      break;
  }
  return still;
}

std::vector<std::vector<std::uint8_t>> BuildCameraPathFiles() {
  std::vector<std::vector<std::uint8_t>> files;
  for (std::int32_t bank = 1; bank < kCameraPathBankCount - 1; ++bank) {
    files.push_back(WriteCameraPathBank(CameraPathBankPaths(bank),
                                        [](std::int16_t path) { return &DemoCameraPathSource(path); }));
  }
  return files;
}

bool WriteCameraPathArchive(const DataFolder& data) {
  return data.Write("FS\\CP.AFS", WriteAfsArchive(BuildCameraPathFiles()));
}

}  // namespace kwal::datagen
