// The stage-effect groups: when they start and end, their entries' appear
// and remove frames, the cancel modes, sound cues; and the camera-height
// follower.
#include "world/puts/stage_effect_groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/game_globals.h"
#include "stage/event/event_script_state.h"
#include "world/put_body_fixture.h"

namespace kwal::testing {
namespace {

std::vector<std::int32_t> g_cues;

struct EntrySpec {
  std::int32_t kind;
  std::int32_t id;
  std::int32_t cancel;
  std::int32_t appear;
  std::int32_t remove;
};

// An entry is eleven words, 44 bytes: kind, id, a zero position, zero turns, then the cancel mode
// and the two frames. The order must match what the groups read.
void AddEntry(BodyWords& w, const EntrySpec& e) {
  w.I(e.kind).I(e.id).F(0).F(0).F(0).I(0).I(0).I(0).I(e.cancel).I(e.appear).I(e.remove);
}

// A `TStageEffect` from path 1 time 10 to time 50.
BodyWords CameraGroup(const std::vector<EntrySpec>& entries) {
  // The head is five words, the count and two camera points, and the entries follow directly after
  // it.
  BodyWords w;
  w.I(static_cast<std::int32_t>(entries.size())).Point(1, 10).Point(1, 50);
  for (const EntrySpec& e : entries) AddEntry(w, e);
  return w;
}

class StageEffectGroupsTest : public PutListTest {
 protected:
  void SetUp() override {
    PutListTest::SetUp();
    g_cues.clear();
    // The player only records the key, so a test can count how often a cue was played and not just
    // whether it was.
    SetSoundCuePlayer([](std::int32_t key) {
      g_cues.push_back(key);
      return 0;
    });
  }
  void TearDown() override {
    SetSoundCuePlayer(nullptr);
    PutListTest::TearDown();
  }
};

TEST_F(StageEffectGroupsTest, EntriesComeAndGoAtTheirFramesCountedFromTheStart) {
  static const BodyWords kBody = CameraGroup({
      {3, kTestModel, 1, 0, -1},  // from the first frame to the group's end
      {3, kTestModel, 1, -1, 5},  // never
      {3, kTestModel, 1, 2, 4},   // frames 2 to 3
      {3, kTestModel, 1, 3, 3},   // created and deleted in one call
      {3, kTestModel, 1, 3, 1},   // a remove frame before its appear frame
  });
  TStageEffect* group = Make<TStageEffect>(kBody);
  // The slots are read afresh at each call. An entry without a put keeps its slot as null, so the
  // positions always match those in the table above.
  const auto live = [&] {
    std::vector<bool> out;
    for (const auto& put : group->Puts()) out.push_back(put != nullptr);
    return out;
  };
  FrameAt(10.0f);
  EXPECT_TRUE(group->started);
  EXPECT_EQ(group->frame_counter, 0) << "nothing runs on the frame it starts";
  EXPECT_EQ(live(), (std::vector<bool>{false, false, false, false, false}));
  const std::vector<std::vector<bool>> kAfterFrame = {
      {true, false, false, false, false},  // frame 0
      {true, false, false, false, false},  // 1
      {true, false, true, false, false},   // 2
      {true, false, true, false, false},   // 3
      {true, false, false, false, false},  // 4
      {true, false, false, false, false},  // 5
  };
  // Time 10 was spent on starting, so row n of the table belongs to camera time 11 + n. The appear
  // frame is included and the remove frame is not: the entry with 2 and 4 is there in rows 2 and 3
  // and gone in row 4.
  for (std::size_t frame = 0; frame < kAfterFrame.size(); ++frame) {
    FrameAt(11.0f + static_cast<float>(frame));
    EXPECT_EQ(live(), kAfterFrame[frame]) << "frame " << frame;
  }
  SystemTask* task = group;
  // The first entry has no remove frame and is still shown at this point, so it is the group's end
  // point that takes it away.
  FrameAt(50.0f);
  EXPECT_FALSE(Alive(task));
}

TEST_F(StageEffectGroupsTest, ACancelDeletesModeZeroEntriesAndMakesThemAgainInTheSameCall) {
  static const BodyWords kBody = CameraGroup({
      {9, kTestAnimation, 0, 0, 100},  // removed and made again fresh
      {9, kTestAnimation, 2, 0, 100},  // finished
      {9, kTestAnimation, 1, 0, 100},  // untouched
  });
  TStageEffect* group = Make<TStageEffect>(kBody);
  FrameAt(10.0f);
  // The puts are made on the first of these five frames with their time at 0, and the other four
  // bring it to 4.
  for (int frame = 0; frame < 5; ++frame) FrameAt(11.0f + static_cast<float>(frame));
  const auto time_of = [&](std::size_t i) { return dynamic_cast<CDynamicPut&>(*group->Puts()[i]).time; };
  ASSERT_EQ(time_of(0), 4.0f);
  const IPut* before = group->Puts()[0].get();
  // This is the group's frame 5, still between the appear frame 0 and the remove frame 100. The
  // entry step therefore finds the slot that the cancel has just emptied and fills it again, with
  // the time back at 0.
  FrameAt(16.0f, true);
  ASSERT_NE(group->Puts()[0], nullptr) << "made again by the entry step";
  EXPECT_EQ(time_of(0), 0.0f) << "fresh";
  (void)before;
  EXPECT_EQ(time_of(1), 50.0f) << "finished: at its end";
  EXPECT_EQ(time_of(2), 5.0f);
}

TEST_F(StageEffectGroupsTest, ASoundCuePlaysEveryFrameFromItsAppearFrame) {
  static const BodyWords kBody = CameraGroup({{kSoundCueEntryKind, 77, 1, 2, 3}, {5, 0, 1, 0, -1}});
  TStageEffect* group = Make<TStageEffect>(kBody);
  FrameAt(10.0f);
  // These are the group's frames 0 to 5. The two before the appear frame are silent, which leaves
  // four cues, and the remove frame 3 does not cut them short.
  for (int frame = 0; frame < 6; ++frame) FrameAt(11.0f + static_cast<float>(frame));
  EXPECT_EQ(g_cues, (std::vector<std::int32_t>{77, 77, 77, 77})) << "frames 2 to 5: no put, so no remove";
  EXPECT_EQ(group->Puts()[0], nullptr);
  EXPECT_EQ(group->Puts()[1], nullptr) << "an unknown kind makes nothing";
}

TEST_F(StageEffectGroupsTest, FramesAreCountedByTheFrameRateFactor) {
  static const BodyWords kBody = CameraGroup({{3, kTestModel, 1, 2, -1}});
  TStageEffect* group = Make<TStageEffect>(kBody);
  TimeScale = 2.0f;  // twice the steps per frame of play
  camera.step = 2.0f;
  FrameAt(10.0f);
  // The counter stands at 0 on the first of these frames and at 3 on the fourth, and 3 / 2 = 1.5
  // is below 2. Without the division the entry would already have appeared on the third.
  for (int frame = 0; frame < 4; ++frame) FrameAt(12.0f + static_cast<float>(frame));
  EXPECT_EQ(group->Puts()[0], nullptr) << "counter 3 / 2 is below frame 2";
  FrameAt(20.0f);
  EXPECT_NE(group->Puts()[0], nullptr) << "counter 4 / 2";
}

TEST_F(StageEffectGroupsTest, TheThreeGroupsStartAndEndTheirOwnWays) {
  // The flag group steps its entries on the frame its flag matches.
  BodyWords flag_words;
  // One entry, then two pairs of flag index and value: the group starts when flag 7 holds 3 and
  // ends when flag 8 holds 1.
  flag_words.I(1).I(7).I(3).I(8).I(1);
  AddEntry(flag_words, {3, kTestModel, 1, 0, -1});
  TStageEffectFlag* flag = Make<TStageEffectFlag>(flag_words);
  // The second group ends at either end point.
  BodyWords two_words;
  // The head has a start point and two end points, time 40 on path 1 and time 5 on path 2, so the
  // entries begin two words later than in a TStageEffect.
  two_words.I(1).Point(1, 10).Point(1, 40).Point(2, 5);
  AddEntry(two_words, {3, kTestModel, 1, 0, -1});
  TStageEffect2* two = Make<TStageEffect2>(two_words);
  SystemTask* flag_task = flag;
  SystemTask* two_task = two;
  // The camera starts the second group here, while the flag group waits because flag 7 does not
  // hold 3 yet. On the next frame both have their put: the flag group at once, the other one frame
  // after its start.
  FrameAt(10.0f);
  EXPECT_FALSE(flag->started);
  GetEventItemFlags()[7] = 3;
  FrameAt(11.0f);
  EXPECT_TRUE(flag->started);
  EXPECT_NE(flag->Puts()[0], nullptr);
  EXPECT_NE(two->Puts()[0], nullptr);
  // Both ends are set up for the same frame: the flag for one group, the move to path 2 for the
  // other.
  GetEventItemFlags()[8] = 1;
  camera.path_id = 2;
  FrameAt(5.0f);
  EXPECT_FALSE(Alive(flag_task));
  EXPECT_FALSE(Alive(two_task)) << "its second end point";
}

TEST_F(StageEffectGroupsTest, AnEntryCountThatDoesNotFitItsRecordIsRefused) {
  struct Case {
    std::int32_t count;
    std::size_t entries_written;
    bool fits;
  };
  // The huge count guards the size calculation. At 44 bytes an entry it needs 0x2C0000000 bytes,
  // which cut to 32 bits is 0xC0000000, a negative number when signed that would pass as fitting.
  const Case kCases[] = {{2, 2, true}, {0, 0, true}, {3, 2, false}, {-1, 0, false}, {0x10000000, 1, false}};
  for (const Case& c : kCases) {
    BodyWords w;
    w.I(c.count).Point(1, 10).Point(1, 50);
    for (std::size_t i = 0; i < c.entries_written; ++i) AddEntry(w, {3, 1, 1, 0, -1});
    EXPECT_EQ(StageEffectEntriesFit(w.body(), StageEffectEntriesAt(0)), c.fits) << c.count;
  }
  // A count of zero is not enough to fit: this body stops after two words, before its head is
  // complete.
  BodyWords short_head;
  short_head.I(0).I(1);
  EXPECT_FALSE(StageEffectEntriesFit(short_head.body(), StageEffectEntriesAt(1)));
}

TEST_F(StageEffectGroupsTest, TheFollowerShowsFollowsTheEyeHeightAndStops) {
  struct Case {
    const char* what;
    float follow_start;
    float follow_stop;
    float y_after;
  };
  const Case kCases[] = {
      {"follows from time 12 until 15", 12.0f, 15.0f, 4.0f},
      {"a stop before the start: never follows", 14.0f, 12.0f, 2.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    BodyWords w;
    // After the placement come four camera points: where the put is shown, where it ends, and
    // where the follow starts and stops.
    w.I(kTestModel)
        .F(1)
        .F(2)
        .F(3)
        .I(0)
        .I(0)
        .I(0)
        .Point(1, 10)
        .Point(1, 30)
        .Point(1, c.follow_start)
        .Point(1, c.follow_stop);
    TCameraYFollowPutter* put = Make<TCameraYFollowPutter>(w);
    SystemTask* task = put;
    // Set again for each case, since the frame loop of the case before leaves the eye at 20.
    eye_height = 10.0f;
    FrameAt(8.5f);
    EXPECT_EQ(put->flags & TCameraYFollowPutter::kShown, 0u) << "more than a step before its point";
    FrameAt(10.0f);
    EXPECT_NE(put->flags & TCameraYFollowPutter::kShown, 0u);
    for (float t = 11.0f; t <= 20.0f; t += 1.0f) {
      eye_height += 1.0f;
      FrameAt(t);
    }
    // The eye rises by 1 a frame: the follower takes the rise from 12 to
    // 14 and keeps where it was when the follow stopped.
    EXPECT_FLOAT_EQ(put->position.y, c.y_after);
    FrameAt(30.0f);
    EXPECT_FALSE(Alive(task));
  }
}

TEST(FollowerPointTest, ThePointIsWithinOneStepEitherSide) {
  const CameraPoint point{3, 100.0f};
  struct Case {
    CameraPathProgress camera;
    bool near;
  };
  // The tolerance is the camera's own step and includes both ends: with a step of 1, times 99 and
  // 101 are near 100 while 98.9 and 101.5 are not. On another path even the exact time does not
  // count.
  const Case kCases[] = {{{3, 99.0f, 1.0f}, true},  {{3, 101.0f, 1.0f}, true},  {{3, 101.5f, 1.0f}, false},
                         {{3, 98.9f, 1.0f}, false}, {{4, 100.0f, 1.0f}, false}, {{-1, 100.0f, 1.0f}, false}};
  for (const Case& c : kCases) {
    EXPECT_EQ(IsCameraNearPathPoint(c.camera, point), c.near) << c.camera.path_id << " " << c.camera.time;
  }
}

}  // namespace
}  // namespace kwal::testing
