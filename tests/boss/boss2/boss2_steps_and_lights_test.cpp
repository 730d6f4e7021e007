// The second boss's delayed sounds, footsteps, shaft lights and leap launch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boss/boss2/boss2_footsteps.h"
#include "boss/boss2/boss2_lights.h"
#include "boss/boss2/boss2_rules.h"
#include "boss/boss2/boss2_sound_queue.h"
#include "boss/boss2/boss2_task.h"

namespace kwal {
namespace {

TEST(Boss2SoundQueue, ASoundQueuedWithDelayNPlaysNFramesLater) {
  for (int delay : {0, 1, 4}) {
    Boss2SoundQueue queue;
    ASSERT_TRUE(queue.Add(2628521, delay));
    for (int frame = 0; frame < delay; ++frame) EXPECT_TRUE(queue.Tick().empty()) << delay << " at " << frame;
    EXPECT_EQ(queue.Tick(), std::vector<std::int32_t>{2628521}) << delay;
    EXPECT_EQ(queue.Pending(), 0);
  }
}

TEST(Boss2SoundQueue, StepSoundPlaysPositionallyAndAFullQueueDrops) {
  Boss2SoundQueue queue;
  for (int slot = 0; slot < Boss2SoundQueue::kSlots; ++slot) ASSERT_TRUE(queue.Add(kBoss2StepSound, 0));
  EXPECT_FALSE(queue.Add(2628521, 0));
  EXPECT_FALSE(Boss2SoundQueue().Add(0, 0));
  const std::vector<std::int32_t> played = queue.Tick();
  ASSERT_EQ(played.size(), 10u);
  EXPECT_EQ(played.front(), kBoss2StepSoundPositional);
  // Freed slots take new sounds.
  EXPECT_TRUE(queue.Add(2628521, 2));
}

TEST(Boss2Footsteps, EachListedFrameFiresOncePerPassAndAgainAfterALoop) {
  struct Frame {
    std::int32_t motion;
    int frame;
    int slot;  // -1: no step
  };
  const Frame frames[] = {
      {763, 0, -1},                                                // a new motion starts the pass
      {763, 10, -1}, {763, 24, 10}, {763, 24, -1},                 // a frame is fired once
      {763, 30, -1}, {763, 38, 16},                                // a skipped listed frame fires late
      {763, 50, -1}, {763, 3, -1},                                 // past the list; the loop starts over
      {763, 25, 10}, {764, 40, -1},                                // another motion starts its own pass
      {764, 41, 22}, {764, 42, 10}, {770, 30, -1}, {770, 60, -1},  // a motion without steps
  };
  Boss2FootstepTracker tracker;
  for (const Frame& f : frames) {
    const std::optional<Boss2Footstep> step = tracker.Step(f.motion, f.frame);
    EXPECT_EQ(step ? step->slot : -1, f.slot) << f.motion << " frame " << f.frame;
    if (step) EXPECT_EQ(step->key, kBoss2StepSound);
  }
}

TEST(Boss2Footsteps, NearStepsShake) {
  EXPECT_EQ(Boss2StepQuake(0.0f), 50);
  EXPECT_EQ(Boss2StepQuake(-100.0f), 10);
  EXPECT_EQ(Boss2StepQuake(119.0f), 2);
  EXPECT_EQ(Boss2StepQuake(-120.0f), 0);
}

TEST(Boss2Lights, LightsLeapfrogAheadOfTheCameraInTheTracksDirection) {
  Boss2LightHeights lights;
  // Falling (form 0): the camera reaches light 1, light 2 jumps below it, and so on down.
  StepBoss2Lights(lights, 25.0f, 0);
  EXPECT_FLOAT_EQ(lights.light2_y, -80.0f);
  EXPECT_EQ(lights.moved, 2);
  StepBoss2Lights(lights, -75.0f, 0);
  EXPECT_FLOAT_EQ(lights.light1_y, -180.0f);
  EXPECT_EQ(lights.moved, 1);
  StepBoss2Lights(lights, -120.0f, 0);  // between the lights: nothing moves
  EXPECT_FLOAT_EQ(lights.light1_y, -180.0f);
  EXPECT_FLOAT_EQ(lights.light2_y, -80.0f);

  // The track turns (form 1): the farther light jumps above the nearer one.
  StepBoss2Lights(lights, -120.0f, 1);
  EXPECT_FLOAT_EQ(lights.light1_y, 20.0f);
  EXPECT_EQ(lights.moved, 1);
  EXPECT_EQ(lights.last_side, 1);
}

TEST(Boss2Leap, LaunchLandsNearTheTargetAfterItsFrames) {
  const float from[3] = {0.0f, 50.0f, 0.0f};
  const float to[3] = {10.0f, -30.0f, 20.0f};
  for (float fps : {60.0f, 50.0f}) {
    const int frames = 127;
    const Boss2Launch launch = Boss2LeapLaunch(from, to, frames, fps);
    EXPECT_NEAR(launch.gravity, 3.0f * 98.0665f / (fps * fps), 1e-6f);
    float position[3] = {from[0], from[1], from[2]};
    float velocity[3] = {launch.velocity[0], launch.velocity[1], launch.velocity[2]};
    float highest = position[1];
    for (int frame = 0; frame < frames; ++frame) {
      velocity[1] -= launch.gravity;
      for (int axis = 0; axis < 3; ++axis) position[axis] += velocity[axis];
      highest = std::fmax(highest, position[1]);
    }
    EXPECT_NEAR(position[0], to[0], 1e-3f);
    EXPECT_NEAR(position[2], to[2], 1e-3f);
    // One Euler step a frame lands half a frame's fall short of the curve.
    EXPECT_NEAR(position[1], to[1] - launch.gravity * frames / 2.0f, 1e-2f);
    EXPECT_GT(highest, from[1]);  // it arcs up first
  }
}

// The shaft camera keeps looking at the point 1000 ahead along its own yaw
// and pitch; an eye raised by the slot's height offset and the stage's shake
// looks down at it by the angle of the raise over the 1000 (and a lowered one
// up), its yaw unchanged.
TEST(Boss2ShaftCamera, ARaisedEyeLooksDownAtThePointAhead) {
  constexpr float kUnitsPerRadian = 65536.0f / 6.2831853f;
  struct Case {
    int pitch;
    int yaw;
    float raise;
  };
  const Case cases[] = {{0, 0, 0.0f}, {0, 0, 20.0f}, {0, 0x4000, -8.0f}, {0x0800, 0x2000, 3.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raise);
    int pitch = c.pitch;
    int yaw = c.yaw;
    Boss2ShaftLook(Vec3{10.0f, -400.0f, 5.0f}, c.raise, &pitch, &yaw);
    // A positive pitch looks up: the raised eye's pitch falls.
    const float turn = -std::atan(c.raise / 1000.0f) * kUnitsPerRadian;
    EXPECT_NEAR(static_cast<float>(static_cast<std::int16_t>(pitch - c.pitch)), turn, 3.0f);
    EXPECT_NEAR(static_cast<std::int16_t>(yaw - c.yaw), 0, 2);
  }
}

}  // namespace
}  // namespace kwal
