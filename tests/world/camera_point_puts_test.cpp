// The camera-point puts: when each class shows, animates and goes, how it
// answers an event cancel, and the order of its tests inside one step.
#include "world/puts/camera_point_puts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "world/put_body_fixture.h"

namespace kwal::testing {
namespace {

// Bodies by family with the start point at path 1, time 10 and the end at
// time 20 (the R family's one point at 20).
BodyWords P(std::int32_t id, std::int32_t cancel = 1, float start = 10.0f, float end = 20.0f) {
  BodyWords w;
  w.Placement(id).I(cancel).Point(1, start).Point(1, end);
  return w;
}
BodyWords S(std::int32_t id, std::int32_t cancel = 1) {
  BodyWords w;
  // Writes its opening itself instead of calling Placement: three whole words of 0 and three
  // floats of 2 stand between the first floats and the cancel word.
  w.I(id).F(1).F(2).F(3).I(0).I(0).I(0).F(2).F(2).F(2).I(cancel).Point(1, 10).Point(1, 20);
  return w;
}
BodyWords R(std::int32_t id, std::int32_t cancel = 1) {
  BodyWords w;
  // Has an end but no start, so the classes given this record are shown from their creation.
  w.Placement(id).I(cancel).Point(1, 20);
  return w;
}
BodyWords T(std::int32_t id, float start_time, std::int32_t cancel = 1) {
  BodyWords w;
  // The extra float is a time inside the effect, not on the camera path: with 5 the effect begins
  // at its own time 5.
  w.Placement(id).I(cancel).F(start_time).Point(1, 10).Point(1, 20);
  return w;
}
BodyWords Fp(std::int32_t id, float start_time) {
  BodyWords w;
  // Carries no cancel word, so the cancel test has a single row for its class and names no mode.
  w.I(id).F(1).F(2).F(3).H(0).H(0x4000).H(0).H(0).F(start_time).Point(1, 10).Point(1, 20);
  return w;
}
BodyWords G(std::int32_t id, std::int32_t cancel = 1) {
  // Started when item flag 7 is 3, ended when item flag 8 is 1.
  BodyWords w;
  // There is no camera point at all: each pair is a flag's index and the value that fires it.
  w.Placement(id).I(cancel).I(7).I(3).I(8).I(1);
  return w;
}
BodyWords E(std::int32_t id, std::int32_t target, std::int32_t cancel = 1) {
  BodyWords w;
  // The target is the enemy count the put waits for once its start point is reached.
  w.Placement(id).I(cancel).I(target).Point(1, 10).Point(1, 20);
  return w;
}

// Whatever class a put is: whether it is drawn, and its animation or effect time.
struct View {
  // The functions below hold the raw put, so they may be called only while this task is alive.
  SystemTask* task;
  std::function<bool()> shown;
  std::function<float()> time;
  std::function<float()> end;
};

template <class C>
View ViewOf(C* put) {
  // The times default to 0 for the models, which set none, so in the cancel test their time and
  // end compare equal by themselves.
  View v{put, {}, [] { return 0.0f; }, [] { return 0.0f; }};
  // Each branch is compiled only for the classes that take it, so it may name members the others
  // lack. Animations are asked IsShown because some are drawn before they start.
  if constexpr (std::is_base_of_v<TDynPut, C>) {
    v.shown = [put] { return put->IsShown(); };
    v.time = [put] { return put->time; };
    v.end = [put] { return put->end_time; };
  } else if constexpr (std::is_base_of_v<TFcvPut, C>) {
    v.shown = [put] { return put->IsStarted(); };
    v.time = [put] { return put->effect.time; };
    v.end = [put] { return put->effect.end_time; };
  } else if constexpr (std::is_same_v<C, TMDL_RCP>) {
    v.shown = [] { return true; };
  } else {
    v.shown = [put] { return put->IsStarted(); };
  }
  return v;
}

class CameraPointPutsTest : public PutListTest {
 public:
  template <class C>
  View Create(const BodyWords& words) {
    C* put = Make<C>(words);
    EXPECT_NE(put, nullptr);
    return ViewOf(put);
  }
};

// Walks each put through times 5, 10, 11, back to 5, then 20. The step back proves that a start is
// remembered and not worked out again from the camera. The end time is exactly 20, so reaching it
// is enough.
TEST_F(CameraPointPutsTest, EachClassShowsAndGoesAtItsPoints) {
  struct Row {
    const char* name;
    std::function<View(CameraPointPutsTest&)> make;
    bool shown_before_start;
  };
  // The bodies must outlive their puts.
  static const BodyWords kP_model = P(kTestModel), kS_model = S(kTestModel), kR_model = R(kTestModel);
  static const BodyWords kP_dyn = P(kTestAnimation), kS_dyn = S(kTestAnimation), kR_dyn = R(kTestAnimation);
  static const BodyWords kF_dyn = Fp(kTestAnimation, 0), kE_dyn = E(kTestAnimation, 0);
  static const BodyWords kP_fcv = P(kTestEffect), kS_fcv = S(kTestEffect), kT_fcv = T(kTestEffect, 0);
  // True marks the classes drawn before their start point. TDYN_S_CP is one although it has the
  // same body as TDYN_CP, so the class decides this and not the record.
  const Row kRows[] = {
      {"TMDL_CP", [](auto& t) { return t.template Create<TMDL_CP>(kP_model); }, false},
      {"TMDL_S_CP", [](auto& t) { return t.template Create<TMDL_S_CP>(kS_model); }, false},
      {"TMDL_RCP", [](auto& t) { return t.template Create<TMDL_RCP>(kR_model); }, true},
      {"TDYN_CP", [](auto& t) { return t.template Create<TDYN_CP>(kP_dyn); }, false},
      {"TDYN_S_CP", [](auto& t) { return t.template Create<TDYN_S_CP>(kP_dyn); }, true},
      {"TDYN_F_CP", [](auto& t) { return t.template Create<TDYN_F_CP>(kF_dyn); }, false},
      {"TDYN_SC_CP", [](auto& t) { return t.template Create<TDYN_SC_CP>(kS_dyn); }, true},
      {"TDYN_L_CP", [](auto& t) { return t.template Create<TDYN_L_CP>(kR_dyn); }, true},
      {"TDYN_RCP", [](auto& t) { return t.template Create<TDYN_RCP>(kR_dyn); }, true},
      {"TDYN_EC", [](auto& t) { return t.template Create<TDYN_EC>(kE_dyn); }, false},
      {"TFCVE_CP", [](auto& t) { return t.template Create<TFCVE_CP>(kP_fcv); }, false},
      {"TFCVE_S_CP", [](auto& t) { return t.template Create<TFCVE_S_CP>(kS_fcv); }, false},
      {"TFCVE_L_CP", [](auto& t) { return t.template Create<TFCVE_L_CP>(kP_fcv); }, false},
      {"TFCVE_F_CP", [](auto& t) { return t.template Create<TFCVE_F_CP>(kT_fcv); }, false},
      {"TFCVE_FP_CP", [](auto& t) { return t.template Create<TFCVE_FP_CP>(kT_fcv); }, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    View put = row.make(*this);
    FrameAt(5.0f);
    EXPECT_EQ(put.shown(), row.shown_before_start);
    FrameAt(10.0f);
    EXPECT_TRUE(put.shown()) << "from the start point";
    FrameAt(11.0f);
    FrameAt(5.0f);
    EXPECT_TRUE(put.shown()) << "a started put never waits again";
    ASSERT_TRUE(Alive(put.task));
    FrameAt(20.0f);
    EXPECT_FALSE(Alive(put.task)) << "gone at the end point";
    FrameAt(21.0f);
  }
}

// The cancel comes at time 0, before the start points at 10. A finished put must therefore be
// shown by the cancel itself, stand at its end time and stay, while a dying one goes in that same
// frame.
TEST_F(CameraPointPutsTest, TheCancelRemovesFinishesOrLeavesEachClassByItsRow) {
  enum Outcome { kDies, kFinished, kUntouched };
  struct Row {
    const char* name;
    std::function<View(CameraPointPutsTest&)> make;
    Outcome outcome;
  };
  static const BodyWords kModel0 = P(kTestModel, 0), kModel2 = P(kTestModel, 2), kRModel2 = R(kTestModel, 2);
  static const BodyWords kDyn0 = P(kTestAnimation, 0), kDyn2 = P(kTestAnimation, 2),
                         kDyn5 = P(kTestAnimation, 5);
  static const BodyWords kRDyn2 = R(kTestAnimation, 2), kSDyn2 = S(kTestAnimation, 2);
  static const BodyWords kFDyn = Fp(kTestAnimation, 0), kEDyn2 = E(kTestAnimation, 9, 2);
  static const BodyWords kFcv0 = P(kTestEffect, 0), kTFcv0 = T(kTestEffect, 0, 0);
  static const BodyWords kTFcv2 = T(kTestEffect, 0, 2), kSFcv2 = S(kTestEffect, 2);
  // One mode means different things by class: mode 2 finishes TDYN_CP, removes TDYN_SC_CP and
  // leaves TMDL_RCP alone, while mode 0 removes TFCVE_CP and leaves TFCVE_FP_CP.
  const Row kRows[] = {
      {"TMDL_CP mode 0", [](auto& t) { return t.template Create<TMDL_CP>(kModel0); }, kDies},
      {"TMDL_CP mode 2", [](auto& t) { return t.template Create<TMDL_CP>(kModel2); }, kFinished},
      {"TMDL_RCP mode 2", [](auto& t) { return t.template Create<TMDL_RCP>(kRModel2); }, kUntouched},
      {"TDYN_CP mode 0", [](auto& t) { return t.template Create<TDYN_CP>(kDyn0); }, kDies},
      {"TDYN_CP mode 2", [](auto& t) { return t.template Create<TDYN_CP>(kDyn2); }, kFinished},
      {"TDYN_CP mode 5", [](auto& t) { return t.template Create<TDYN_CP>(kDyn5); }, kUntouched},
      {"TDYN_S_CP mode 2", [](auto& t) { return t.template Create<TDYN_S_CP>(kDyn2); }, kFinished},
      {"TDYN_F_CP", [](auto& t) { return t.template Create<TDYN_F_CP>(kFDyn); }, kDies},
      {"TDYN_SC_CP mode 2", [](auto& t) { return t.template Create<TDYN_SC_CP>(kSDyn2); }, kDies},
      {"TDYN_L_CP mode 2", [](auto& t) { return t.template Create<TDYN_L_CP>(kRDyn2); }, kFinished},
      {"TDYN_RCP mode 2", [](auto& t) { return t.template Create<TDYN_RCP>(kRDyn2); }, kFinished},
      {"TDYN_EC mode 2", [](auto& t) { return t.template Create<TDYN_EC>(kEDyn2); }, kFinished},
      {"TFCVE_CP mode 0", [](auto& t) { return t.template Create<TFCVE_CP>(kFcv0); }, kDies},
      {"TFCVE_S_CP mode 2", [](auto& t) { return t.template Create<TFCVE_S_CP>(kSFcv2); }, kFinished},
      {"TFCVE_F_CP mode 2", [](auto& t) { return t.template Create<TFCVE_F_CP>(kTFcv2); }, kFinished},
      {"TFCVE_FP_CP mode 0", [](auto& t) { return t.template Create<TFCVE_FP_CP>(kTFcv0); }, kUntouched},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    View put = row.make(*this);
    FrameAt(0.0f, true);
    switch (row.outcome) {
      case kDies:
        EXPECT_FALSE(Alive(put.task));
        break;
      case kFinished:
        ASSERT_TRUE(Alive(put.task));
        EXPECT_TRUE(put.shown());
        EXPECT_EQ(put.time(), put.end());
        break;
      case kUntouched:
        ASSERT_TRUE(Alive(put.task));
        // Guarded for the model, whose end is 0 and could never be above its time.
        if (put.end() > 0.0f) EXPECT_LT(put.time(), put.end());
        break;
    }
    // Takes a surviving put to its end point, so that it does not meet the next row's cancel.
    if (Alive(put.task)) FrameAt(20.0f);
    FrameAt(21.0f);
  }
}

TEST_F(CameraPointPutsTest, AModelWhosePointsFallOnOneFrameGoesBeforeItIsDrawn) {
  // Start and end both fall at 10, so the put must go in the very frame that would start it.
  static const BodyWords kBody = P(kTestModel, 1, 10.0f, 10.0f);
  SystemTask* put = Make<TMDL_CP>(kBody);
  FrameAt(10.0f);
  EXPECT_FALSE(Alive(put));
}

TEST_F(CameraPointPutsTest, AnimationsAdvanceFromTheFrameAfterTheStartPoint) {
  static const BodyWords kBody = P(kTestAnimation);
  TDYN_CP* plain = Make<TDYN_CP>(kBody);
  TDYN_S_CP* shown = Make<TDYN_S_CP>(kBody);
  FrameAt(5.0f);
  EXPECT_FALSE(plain->IsShown());
  EXPECT_TRUE(shown->IsShown()) << "shown at time 0 before its start";
  // Reaching the start point leaves the time at 0. It moves by 1 from the next frame on, so 11
  // gives 1.
  FrameAt(10.0f);
  EXPECT_EQ(plain->time, 0.0f);
  EXPECT_EQ(shown->time, 0.0f);
  FrameAt(11.0f);
  EXPECT_EQ(plain->time, 1.0f);
  EXPECT_EQ(shown->time, 1.0f);
  // The camera stands still at 12 while the animation goes on, because it steps by frames and not
  // by camera time. From 1, sixty steps could reach 61, so the test animation must end by then.
  for (int frame = 0; frame < 60; ++frame) FrameAt(12.0f);
  EXPECT_EQ(plain->time, plain->end_time) << "held at its end";
}

TEST_F(CameraPointPutsTest, TheAnimatedModelsOfTheirOwnTimingKeepTheirRules) {
  // From its own start time; the loop goes back to 0 at its end.
  static const BodyWords kF = Fp(kTestAnimation, 30.0f), kR = R(kTestAnimation);
  TDYN_F_CP* from_time = Make<TDYN_F_CP>(kF);
  TDYN_L_CP* loop = Make<TDYN_L_CP>(kR);
  EXPECT_EQ(from_time->time, 30.0f);
  FrameAt(10.0f);
  FrameAt(11.0f);
  EXPECT_EQ(from_time->time, 31.0f);
  EXPECT_EQ(loop->time, 2.0f) << "the loop runs from its creation";
  // One step of 1 carries the time 0.5 past the end. The loop restarts at 0 and drops the
  // remainder.
  loop->time = loop->end_time - 0.5f;
  FrameAt(12.0f);
  EXPECT_EQ(loop->time, 0.0f);
}

// The record has no camera points, so the frames at 10 and 20, which start and end other puts,
// only run a step here. Flag 7 at 3 starts the put with time 0, and flag 8 at 1 removes it.
TEST_F(CameraPointPutsTest, TheFlagPutStartsAndEndsOnItsItemFlags) {
  static const BodyWords kBody = G(kTestAnimation);
  TDYN_S_CP_FLG* put = Make<TDYN_S_CP_FLG>(kBody);
  SystemTask* task = put;
  FrameAt(10.0f);
  EXPECT_TRUE(put->IsShown());
  EXPECT_FALSE(put->IsStarted()) << "camera points mean nothing to it";
  GetEventItemFlags()[7] = 3;
  FrameAt(11.0f);
  EXPECT_TRUE(put->IsStarted());
  EXPECT_EQ(put->time, 0.0f);
  FrameAt(12.0f);
  EXPECT_EQ(put->time, 1.0f);
  GetEventItemFlags()[8] = 1;
  FrameAt(20.0f);
  EXPECT_FALSE(Alive(task));
}

TEST_F(CameraPointPutsTest, TheEnemyCountPutWaitsForItsCountAfterItsStartPoint) {
  struct Case {
    const char* what;
    int count_at_start;
    float time_two_frames_later;
  };
  const Case kCases[] = {
      {"the count already there: it plays from the next frame", 2, 2.0f},
      {"another count: it waits", 1, 0.0f},
  };
  static const BodyWords kBody = E(kTestAnimation, 2);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The count is global and AddActiveEnemies adds to it, so without this the second case would
    // see 2 + 1 = 3.
    ClearEnemyCounts();
    AddActiveEnemies(c.count_at_start);
    TDYN_EC* put = Make<TDYN_EC>(kBody);
    SystemTask* task = put;
    FrameAt(10.0f);
    // Both cases reach this state at the start point, and the count alone decides what follows.
    // With 2 enemies, frames 11 and 12 bring the time to 2; with 1 it stays 0. The end point
    // removes the put in either case.
    EXPECT_EQ(put->ec_state, 1);
    EXPECT_EQ(put->time, 0.0f);
    FrameAt(11.0f);
    FrameAt(12.0f);
    EXPECT_EQ(put->time, c.time_two_frames_later);
    FrameAt(20.0f);
    EXPECT_FALSE(Alive(task));
  }
}

TEST_F(CameraPointPutsTest, AShortEffectEndsItsPutButAHeldOneStaysToItsEndPoint) {
  static const BodyWords kP = P(kTestEffect), kS = S(kTestEffect);
  TFCVE_CP* once = Make<TFCVE_CP>(kP);
  TFCVE_S_CP* held = Make<TFCVE_S_CP>(kS);
  SystemTask* once_task = once;
  SystemTask* held_task = held;
  FrameAt(10.0f);
  // Half a step before the end, so the next frame passes it. TFCVE_CP is over then, at camera time
  // 11, while TFCVE_S_CP holds its last time until 20.
  once->effect.time = once->effect.end_time - 0.5f;
  held->effect.time = held->effect.end_time - 0.5f;
  FrameAt(11.0f);
  EXPECT_FALSE(Alive(once_task)) << "the camera never reached its end point";
  ASSERT_TRUE(Alive(held_task));
  FrameAt(12.0f);
  EXPECT_EQ(held->effect.time, held->effect.end_time);
  FrameAt(20.0f);
  EXPECT_FALSE(Alive(held_task));
}

TEST_F(CameraPointPutsTest, EffectsOfTheirOwnOrderStepAsTheirClassSays) {
  static const BodyWords kP = P(kTestEffect), kT = T(kTestEffect, 5.0f), kCancel2 = P(kTestEffect, 2);
  TFCVE_L_CP* loop = Make<TFCVE_L_CP>(kP);
  TFCVE_F_CP* frozen = Make<TFCVE_F_CP>(kT);
  TFCVE_FP_CP* played = Make<TFCVE_FP_CP>(kT);
  // All three are still before their start point at 10. The loop already runs, while the other two
  // wait at 5.
  FrameAt(5.0f);
  EXPECT_EQ(loop->effect.time, 1.0f) << "it runs unseen before its start";
  EXPECT_FALSE(loop->IsStarted());
  EXPECT_EQ(frozen->effect.time, 5.0f);
  EXPECT_EQ(played->effect.time, 5.0f);
  FrameAt(10.0f);
  EXPECT_EQ(frozen->effect.time, 5.0f) << "frozen at its start time";
  EXPECT_EQ(played->effect.time, 6.0f) << "steps on the frame it starts";
  // The looping effect's cancel puts it at its end, and its own step then
  // takes it round to 0 in the same call.
  TFCVE_L_CP* finished = Make<TFCVE_L_CP>(kCancel2);
  // The cancel reaches the three earlier puts as well, so only the new one is checked after it.
  FrameAt(11.0f, true);
  EXPECT_TRUE(finished->IsStarted());
  EXPECT_EQ(finished->effect.time, 0.0f);
}

}  // namespace
}  // namespace kwal::testing
