#include "boss/boss1/route_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal {
namespace {

// Logs the callbacks and never touches the cursor, so any change of route or step seen in a test
// was made by StepRoute itself.
struct RecordingWalker : RouteWalker {
  void StartStepMotion(const RouteStep& step) override { motions.push_back(step.motion); }
  void EnterRoute(int route, int requested) override {
    routes.push_back(route);
    requests.push_back(requested);
  }
  std::vector<int> motions;
  std::vector<int> routes;
  std::vector<int> requests;
};

// Keeps only the value, so test events need different values to show which of them fired.
struct RecordingSink : RouteEventSink {
  void FireEvent(const RouteEvent& event) override { values.push_back(event.value); }
  std::vector<int> values;
};

CameraPathProgress At(int path, float time) { return {path, time, 1.0f}; }

// Any stage but 51 would do here: stage 51 replaces some end records with its own chain.
constexpr int kOrdinaryStage = 10;

TEST(RouteStepTest, OneStepFiresPerCallEvenWhenTheCameraIsPastSeveral) {
  RouteCursor cursor;
  ASSERT_TRUE(StartRoute(cursor, 1));
  RecordingWalker walker;
  // Far along path 22: every step of route 1 is reached, one fires a call.
  EXPECT_TRUE(StepRoute(cursor, At(22, 390.0f), kOrdinaryStage, false, walker).fired);
  EXPECT_EQ(walker.motions, (std::vector<int>{742}));
  EXPECT_TRUE(StepRoute(cursor, At(22, 390.0f), kOrdinaryStage, false, walker).fired);
  EXPECT_EQ(walker.motions, (std::vector<int>{742, 732}));
  // The cursor already points at the next step while 732 is the motion just started; 727 waits for
  // a further call.
  EXPECT_EQ(cursor.step->motion, 727);
}

TEST(RouteStepTest, AStepWaitsForItsPathAndPosition) {
  RouteCursor cursor;
  ASSERT_TRUE(StartRoute(cursor, 1));
  RecordingWalker walker;
  // Time counts only on the step's own path: 500 on path 21 does not pass position 0 of path 22.
  EXPECT_FALSE(StepRoute(cursor, At(21, 500.0f), kOrdinaryStage, false, walker).fired);
  ASSERT_TRUE(StepRoute(cursor, At(22, 0.0f), kOrdinaryStage, false, walker).fired);
  // The position is inclusive: 99.5 still waits and 100.0 fires.
  EXPECT_FALSE(StepRoute(cursor, At(22, 99.5f), kOrdinaryStage, false, walker).fired);
  EXPECT_TRUE(StepRoute(cursor, At(22, 100.0f), kOrdinaryStage, false, walker).fired);
}

TEST(RouteStepTest, WhileDownTheStepsPassWithoutTheirMotions) {
  RouteCursor cursor;
  ASSERT_TRUE(StartRoute(cursor, 1));
  RecordingWalker walker;
  // A passed step still reports fired and moves the cursor, one step a call, so the boss is not
  // left behind on its route when it gets up.
  EXPECT_TRUE(StepRoute(cursor, At(22, 390.0f), kOrdinaryStage, true, walker).fired);
  EXPECT_TRUE(walker.motions.empty());
  EXPECT_EQ(cursor.step->motion, 732);
}

TEST(RouteStepTest, TheEndRecordChainsToTheNextRouteAndItsSegment) {
  RouteCursor cursor;
  ASSERT_TRUE(StartRoute(cursor, 1));
  RecordingWalker walker;
  RouteStepResult result;
  // Only the last call's result is kept, so the count must match route 1 exactly: the fourth call
  // is the one that enters route 2.
  for (int call = 0; call < 4; ++call)
    result = StepRoute(cursor, At(22, 390.0f), kOrdinaryStage, false, walker);
  EXPECT_EQ(result.entered_route, 2);
  EXPECT_EQ(walker.routes, (std::vector<int>{2}));
  EXPECT_EQ(walker.requests, (std::vector<int>{-1}));
  EXPECT_EQ(cursor.route, 2);
  EXPECT_EQ(cursor.step, RouteFirstStep(2));
  // Entering a route must also reset the event list, or the old step's events would go on under
  // the new route.
  EXPECT_EQ(cursor.event, RouteFirstStep(2)->events);
}

TEST(RouteStepTest, Stage51FollowsItsFixedChainWhateverTheEndRecordSays) {
  struct Case {
    int stage, route;
    int next, request;
  };
  // Route 20 shows the difference: its record leads to 21, as in stage 4, but stage 51 goes to 35
  // and passes request 2. A request of -1 is what an ordinary chain passes.
  const Case cases[] = {
      {51, 19, 20, -1}, {51, 20, 35, 2},  {51, 36, 23, 2},
      {51, 25, 26, -1}, {51, 30, 31, -1},  // not in the chain: the record's own next route
      {4, 20, 21, -1},                     // another stage follows the record
  };
  for (const Case& c : cases) {
    RouteCursor cursor;
    ASSERT_TRUE(StartRoute(cursor, c.route));
    // Straight to the route's end record, past any steps it has.
    while (!IsRouteEnd(*cursor.step)) ++cursor.step;
    RecordingWalker walker;
    // An end record does not wait for the camera, so path 0 at time 0 is enough.
    const RouteStepResult result = StepRoute(cursor, At(0, 0.0f), c.stage, false, walker);
    EXPECT_EQ(result.entered_route, c.next) << c.stage << ": route " << c.route;
    ASSERT_EQ(walker.requests.size(), 1u);
    EXPECT_EQ(walker.requests[0], c.request) << c.stage << ": route " << c.route;
  }
}

TEST(RouteStepTest, TheFightsEndStaysCurrentAndABadNextRouteEndsTheRoute) {
  RouteCursor cursor;
  ASSERT_TRUE(StartRoute(cursor, 41));
  RecordingWalker walker;
  EXPECT_EQ(StepRoute(cursor, At(0, 0.0f), kOrdinaryStage, false, walker).entered_route, -1);
  EXPECT_TRUE(IsFightEnd(*cursor.step));

  // In an end record the second field is the next route. Route 41 is the last that starts, so 42
  // is the first bad number; the cursor must then stay as it was.
  const RouteStep bad[] = {{kRouteEndPath, 42, 0, 0, 0, 0, nullptr}};
  cursor.route = 6;
  cursor.step = bad;
  const RouteStepResult result = StepRoute(cursor, At(27, 1000.0f), kOrdinaryStage, false, walker);
  EXPECT_TRUE(result.bad_next_route);
  EXPECT_EQ(result.entered_route, -1);
  EXPECT_EQ(cursor.step, bad);
  EXPECT_EQ(cursor.route, 6);
  EXPECT_TRUE(walker.routes.empty());
  EXPECT_FALSE(StartRoute(cursor, 42));
}

TEST(RouteStepTest, Route1sAlternativeListWalksOnToRoute7) {
  const RouteStep* alternative = Route1AlternativeSteps();
  EXPECT_EQ(alternative->path, 38);
  EXPECT_EQ(alternative->position, 15);
  EXPECT_EQ(alternative[1].position, 7);
  RouteCursor cursor;
  ASSERT_TRUE(StartRoute(cursor, 1));
  cursor.step = alternative;
  RecordingWalker walker;
  // One call does both: it passes the step at 15 on path 38 and follows the end record behind it,
  // whose position field holds route 7.
  EXPECT_EQ(StepRoute(cursor, At(38, 15.0f), kOrdinaryStage, false, walker).entered_route, 7);
}

constexpr RouteEvent kTwoSounds[] = {{10, 1, 100}, {12, 1, 200}, {kEndOfEvents, 0, 0}};

TEST(RouteEventTest, EventsFireInTheirOneStepWindowAndTheListRepeats) {
  RouteCursor cursor;
  cursor.route = 1;
  // `first_event` is where the list restarts and `event` is the one waited for, so both must be
  // set.
  cursor.event = cursor.first_event = kTwoSounds;
  RecordingSink sink;
  EXPECT_EQ(RunRouteEvents(cursor, 9.0f, 1.0f, sink), 0);
  // An event fires from its own frame up to, but not including, one frame step later: with a step
  // of 1, the event at 10 takes 10.0 and 10.5 but not 11.0.
  EXPECT_EQ(RunRouteEvents(cursor, 10.5f, 1.0f, sink), 1);
  EXPECT_EQ(RunRouteEvents(cursor, 11.5f, 1.0f, sink), 0);
  EXPECT_EQ(RunRouteEvents(cursor, 12.0f, 1.0f, sink), 1);
  EXPECT_EQ(sink.values, (std::vector<int>{100, 200}));
  // At the end the list starts again with the step's first event, and fires
  // when the looping motion comes round.
  EXPECT_EQ(cursor.event, kTwoSounds);
  EXPECT_EQ(RunRouteEvents(cursor, 10.0f, 1.0f, sink), 1);
}

TEST(RouteEventTest, AnEventLeftBehindHoldsTheList) {
  RouteCursor cursor;
  cursor.route = 1;
  cursor.event = cursor.first_event = kTwoSounds;
  RecordingSink sink;
  EXPECT_EQ(RunRouteEvents(cursor, 11.0f, 1.0f, sink), 0);
  // The second event is due at 12, but the cursor still waits for the first, which is 2 frames
  // late, so nothing fires until the motion loops.
  EXPECT_EQ(RunRouteEvents(cursor, 12.0f, 1.0f, sink), 0);
  EXPECT_EQ(cursor.event, kTwoSounds);
  // A slower frame rate widens the window.
  EXPECT_EQ(RunRouteEvents(cursor, 11.0f, 1.2f, sink), 1);
}

// Other lists restart from the step's first event; route 4 swaps both pointers, so its own list
// plays once.
TEST(RouteEventTest, Route4FallsBackToTheDefaultListAtTheEnd) {
  RouteCursor cursor;
  cursor.route = 4;
  cursor.event = cursor.first_event = kTwoSounds;
  RecordingSink sink;
  RunRouteEvents(cursor, 10.0f, 1.0f, sink);
  RunRouteEvents(cursor, 12.0f, 1.0f, sink);
  EXPECT_EQ(cursor.event, DefaultEventList());
  EXPECT_EQ(cursor.first_event, DefaultEventList());
}

TEST(RouteEventTest, FootfallsShakeHarderTheNearerTheBoss) {
  struct Case {
    std::int32_t motion;
    float depth;
    int level;
  };
  // Only the distance counts, not the sign: -100 and 100 both give 15. For motion 742 the level
  // falls from 20 at 30 to 10 at 150 and stays there at 400. Motion matters too: 729 gives 11
  // where 742 gives 15.
  const Case cases[] = {
      {742, -30.0f, 20}, {742, -100.0f, 15}, {742, 100.0f, 15},  {729, -100.0f, 11},
      {801, -49.9f, 16}, {742, -150.0f, 10}, {742, -400.0f, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FootfallVibrationLevel(c.motion, c.depth), c.level) << c.motion << " at " << c.depth;
}

TEST(RouteEventTest, PositionalVariantsAndRouteTables) {
  EXPECT_EQ(PositionalSoundVariant(3348649), 3414190);
  EXPECT_EQ(PositionalSoundVariant(6569), 6574);
  // -1 means the sound has no positional variant, while a route past the last gives sound key 0.
  EXPECT_EQ(PositionalSoundVariant(661929), -1);
  EXPECT_EQ(RouteSoundKey(0), 3348649);
  EXPECT_EQ(RouteSoundKey(15), 1450409);
  EXPECT_EQ(RouteSoundKey(41), 1581481);
  EXPECT_EQ(RouteEffectId(3), 86);
  EXPECT_EQ(RouteEffectId(37), 86);
  EXPECT_EQ(RouteEffectId(38), 87);
  EXPECT_EQ(RouteSoundKey(42), 0);
}

CorrectionCamera StillCamera(int path = 0, float time = 0.0f) {
  CorrectionCamera camera{};
  camera.progress = {path, time, 1.0f};
  // Identity matrices make world and camera coordinates the same, with the camera at the origin
  // and the boss in front at negative z.
  for (int i = 0; i < 4; ++i) camera.view.m[i][i] = camera.to_world.m[i][i] = 1.0f;
  return camera;
}

TEST(PositionCorrectionTest, TheLungeKeepsTheBossInFrontOfTheCamera) {
  struct Case {
    const char* what;
    Vec3 at;
    bool side, far;
    Vec3 corrected;
  };
  // Each call moves the boss a little, so it drifts instead of jumping. The near limit has no
  // switch: it works with both flags false.
  const Case cases[] = {
      {"too far aside drifts back by a hundredth",
       {10.0f, 0.0f, -100.0f},
       true,
       false,
       {9.9f, 0.0f, -100.0f}},
      {"too far away comes back by a fiftieth", {0.0f, 0.0f, -200.0f}, false, true, {0.0f, 0.0f, -199.5f}},
      {"too near always goes back", {0.0f, 0.0f, -30.0f}, false, false, {0.0f, 0.0f, -30.2f}},
      {"within the limits stays", {3.0f, 0.0f, -100.0f}, true, true, {3.0f, 0.0f, -100.0f}},
      {"without its limits nothing far is pulled",
       {10.0f, 0.0f, -200.0f},
       false,
       false,
       {10.0f, 0.0f, -200.0f}},
  };
  for (const Case& c : cases) {
    const Vec3 out = LungeCorrection(c.at, StillCamera(), c.side, c.far);
    EXPECT_NEAR(out.x, c.corrected.x, 1e-4f) << c.what;
    EXPECT_NEAR(out.z, c.corrected.z, 1e-4f) << c.what;
  }
}

TEST(PositionCorrectionTest, EachRouteHasItsOwnCorrection) {
  struct Case {
    const char* what;
    int route;
    CorrectionCamera camera;
    bool lunge;
    Vec3 at;
    Vec3 corrected;
  };
  // Some routes clamp at once (19 goes straight to -1290), others drift (13 moves 10 to 9.9).
  // Route 0's z of -20 is near enough for a lunge to push it back, so staying there proves no
  // correction ran.
  const Case cases[] = {
      {"route 19 keeps x at least -1290", 19, StillCamera(), false, {-1300, 0, -100}, {-1290, 0, -100}},
      {"route 13 pulls x toward 0", 13, StillCamera(), false, {10, 0, -100}, {9.9f, 0, -100}},
      {"route 13 leaves x inside its band", 13, StillCamera(), false, {3, 0, -100}, {3, 0, -100}},
      {"route 22 past 600 keeps z at least 952", 22, StillCamera(5, 601), false, {0, 0, 900}, {0, 0, 952}},
      {"route 22 before 600 does not", 22, StillCamera(5, 599), false, {0, 0, 900}, {0, 0, 900}},
      {"route 16 off path 99 only lunges", 16, StillCamera(98, 700), false, {0, 0, 0}, {0, 0, 0}},
      {"route 16 on path 99 from 670 clamps x",
       16,
       StillCamera(99, 700),
       false,
       {-700, 0, 1205.73f},
       {-744.4f, 0, 1205.73f}},
      {"route 1 lunges with both limits", 1, StillCamera(), true, {0, 0, -200}, {0, 0, -199.5f}},
      {"route 1 without the lunge field stays", 1, StillCamera(), false, {0, 0, -200}, {0, 0, -200}},
      {"route 0 has none", 0, StillCamera(), true, {0, 0, -20}, {0, 0, -20}},
  };
  for (const Case& c : cases) {
    Vec3 position = c.at;
    CorrectRoutePosition(c.route, position, c.camera, c.lunge);
    EXPECT_NEAR(position.x, c.corrected.x, 1e-3f) << c.what;
    EXPECT_NEAR(position.z, c.corrected.z, 1e-3f) << c.what;
  }
}

TEST(ParkedCarTest, TheFirstCarNotDoneWhosePointIsPassedIsNext) {
  struct Case {
    std::uint32_t done;
    float camera;
    int car;
  };
  // The search goes from car 0 upwards, though car 3's point comes first on the ride. At 950 car 0
  // therefore wins over the others, and car 1 follows once 0x200 marks car 0 done.
  const Case cases[] = {
      {0, 800.0f, -1},
      {0, 860.0f, 3},
      {0, 900.0f, 2},
      {0x400 | 0x800, 915.0f, 1},
      {0, 950.0f, 0},
      {0x200, 950.0f, 1},
      {0x200 | 0x400 | 0x800 | 0x1000, 999.0f, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextParkedCar(c.done, c.camera), c.car) << c.done << " at " << c.camera;
  // Neither field follows the table index: entry 3 has car flag 2, and entry 1 has bit 0x1000.
  EXPECT_EQ(kParkedCarTriggers[3].car_flag, 2);
  EXPECT_EQ(kParkedCarTriggers[1].done_bit, 0x1000u);
}

}  // namespace
}  // namespace kwal
