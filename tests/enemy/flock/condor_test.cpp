/*
 * Checks a condor group from its making to the death of its last bird: the staggered release from
 * the perch, the shot that starts it early, hit points and what a typed word does. Group builds
 * the record and Make turns it into a parent task, whose birds exist as soon as it is constructed.
 * The parent's frame counter and release clock decide when each waiting bird is asked to take off.
 * Tests about hits start the birds in kCondorTakeOff, which skips that wait.
 */
#include "enemy/flock/condor.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemy/flock/condor_tables.h"
#include "enemy/flock/flock_fixture.h"
#include "gamestate/stage_number.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"

namespace kwal {
namespace {

// Perches lie 20 units apart along x. The number of birds is not limited here; the limit of five
// belongs to the reading of a raw record.
CondorRecord Group(int birds, std::uint8_t first_state = kCondorPerchWait) {
  CondorRecord record;
  record.meeting_point = {0, 35, -200};
  for (int i = 0; i < birds; ++i) {
    record.birds.push_back({first_state, {static_cast<float>(20 * i), 3, -230}, 0, 0});
  }
  return record;
}

class CondorTest : public testing::FlockTaskTest {
 protected:
  TCondorParent1* Make(const CondorRecord& record) {
    group_ = CreateTask<TCondorParent1>(list_, list_->prev, nullptr, record);
    return group_;
  }
  // The frame (the group's frame counter as its step saw it) on which each
  // bird was told to take off; -1 for none, within `frames` frames.
  std::vector<int> ReleaseFrames(int frames) {
    // Index i means the same bird only while none leaves the group, because later birds move down
    // into a gap. Keep the number of frames short enough for that.
    std::vector<int> released(static_cast<std::size_t>(group_->bird_count), -1);
    for (int frame = 0; frame < frames; ++frame) {
      Frame();
      for (int i = 0; i < group_->bird_count; ++i) {
        if (released[static_cast<std::size_t>(i)] < 0 &&
            group_->birds[i]->requested_state == kCondorTakeOff) {
          // The counter has already moved on when Frame returns, so one is taken off to get the
          // value the step worked with.
          released[static_cast<std::size_t>(i)] = group_->frame_counter - 1;
        }
      }
    }
    return released;
  }
  TCondorParent1* group_ = nullptr;
};

TEST_F(CondorTest, TheGroupMakesItsBirdsAsChildrenAndCountsThemAsEnemies) {
  Make(Group(3));
  EXPECT_EQ(group_->bird_count, 3);
  EXPECT_EQ(GetLiveTargetCount(), 3);
  EXPECT_EQ(GetActiveEnemyCount(), 3);
  EXPECT_EQ(Tasks<TCondor>().size(), 3u);
  TCondor* bird = group_->birds[1];
  EXPECT_EQ(bird->index, 1);
  EXPECT_EQ(bird->requested_state, kCondorPerchWait);
  EXPECT_EQ(bird->word_list_kind, kCondorWordListKind);
  // A bird that goes leaves the list; the later ones move down.
  bird->Kill();
  Frames(2);
  EXPECT_EQ(group_->bird_count, 2);
  EXPECT_EQ(group_->birds[1]->index, 2);
  EXPECT_EQ(GetLiveTargetCount(), 2);
}

TEST_F(CondorTest, WithoutAShotTheBirdsGoFromFrame41InTheirStaggeredTimes) {
  Make(Group(5));
  const std::vector<int> released = ReleaseFrames(150);
  // The release clock starts on the first frame after frame 40; bird i goes
  // when the clock reaches its time, every bird still waiting once the clock
  // passes 60.
  const int start = 41;
  // Each time is 5 to 9 more than the sum of all the earlier ones, not just more than the last.
  // With five throughout, the times are 5, 10, 20, 40 and 80, so the gaps double and the fifth
  // bird can never be due by 60.
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int time = group_->release_times[i];
    EXPECT_GE(time - sum, 5);
    EXPECT_LE(time - sum, 9);
    sum += time;
    // The clock reads 1 on frame 41, so a time of 5 falls on frame 45, and anything above 60 falls
    // on frame 101, where the clock reads 61.
    const int expected = time <= 60 ? start + time - 1 : start + 61 - 1;
    EXPECT_EQ(released[static_cast<std::size_t>(i)], expected);
  }
  EXPECT_GT(group_->release_times[4], 60) << "the last bird goes when the clock passes 60";
}

TEST_F(CondorTest, TheFirstShotOfAPlayingSideStartsTheReleaseButNotBeforeFrameSix) {
  struct Case {
    const char* what;
    int play_style;
    int shooting_side;
    int shot_frame;
    int expected_start;  // the group frame on which the clock first counts
  };
  const Case cases[] = {
      {"side 0 alone fires on frame 10", kSide0Alone, 0, 10, 10},
      {"a shot before frame 6 waits for it", kSide0Alone, 0, 2, 6},
      {"both sides: side 1's shot counts", kBothSidesPlay, 1, 12, 12},
      {"side 0 alone: side 1's shot does not", kSide0Alone, 1, 12, 41},
      {"nobody playing: no shot counts", kNobodyPlays, 0, 12, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetSideGlobals().play_style = c.play_style;
    Make(Group(1));
    int started = -1;
    for (int frame = 0; frame < 60 && started < 0; ++frame) {
      // The flag stays up from shot_frame on, which is why a shot on frame 2 is still seen when
      // frame 6 comes. An expected start of 41 means that the shot was ignored and the ordinary
      // wait ran out.
      GetSideRecord(c.shooting_side).shot_flag = group_->frame_counter >= c.shot_frame ? 1 : 0;
      Frame();
      if (group_->release_clock > 0) started = group_->frame_counter - group_->release_clock;
    }
    EXPECT_EQ(started, c.expected_start);
    // The flag must go down before the next case, or that group would see a shot of the previous
    // one. Birds and group are then killed and cleared from the list.
    GetSideRecord(c.shooting_side).shot_flag = 0;
    for (TCondor* bird : Tasks<TCondor>()) bird->Kill();
    group_->Kill();
    Frames(2);
  }
}

TEST_F(CondorTest, AGroupRecordOfSevenBirdsMakesFive) {
  testing::ImageWriter image;
  // The head takes 20 bytes and the seven offsets 28 more, so the first bird record starts at 48
  // and each is 20 bytes long. Offsets count from the start of the image, hence the override with
  // the same bytes.
  image.U8(10).U8(0).U8(0).U8(0).Vec(0, 35, -200).I32(7);
  for (int i = 0; i < 7; ++i) image.I32(static_cast<std::int32_t>(48 + 20 * i));
  for (int i = 0; i < 7; ++i) image.U8(3).U8(0).U8(0).U8(0).Vec(static_cast<float>(i), 3, -230).I16(0).I16(0);
  SetEventImageOverride(image.bytes);
  Spawn(image.bytes);
  EXPECT_EQ(Tasks<TCondor>().size(), 5u);
  EXPECT_EQ(LogCount("bird count 7 is held to 5"), 1);
}

TEST_F(CondorTest, HitPointsFollowTheDifficultyThePlayStyleAndTheStage) {
  struct Case {
    int stage, step;
    bool both;
    int hit_points;
  };
  // Stage 30 gives 18 at step 0 with one side and at step 16 with both, so neither the difficulty
  // nor the play style counts there.
  const Case cases[] = {{0, 0, false, 2},  {0, 16, false, 7},  {1, 9, false, 4},   {0, 5, true, 6},
                        {83, 16, true, 9}, {30, 0, false, 18}, {30, 16, true, 18}, {1, 40, false, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(CondorHitPoints(c.stage, c.step, c.both), c.hit_points)
        << c.stage << " " << c.step << " " << c.both;
  }
  EXPECT_FLOAT_EQ(CondorDiveFactor(0, 0, false), 1.2f);
  EXPECT_FLOAT_EQ(CondorDiveFactor(83, 16, true), 1.9f);
  EXPECT_EQ(CondorCry(4, 0), 8617);
  EXPECT_EQ(CondorCry(83, 8), 4200617);
}

TEST_F(CondorTest, OneTypedWordKillsABirdAndAQuickKillGivesFiveSeconds) {
  Make(Group(1, kCondorTakeOff));
  TCondor* bird = group_->birds[0];
  Frames(5);
  ASSERT_EQ(bird->current_state, kCondorTakeOff);
  const int time_before = GetPlayClock().time_left;
  // The qualified name picks the flags of the collision base.
  bird->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_EQ(bird->requested_state, kCondorDeath);
  EXPECT_LE(bird->hit_points, 0);
  EXPECT_EQ(GetPlayClock().time_left - time_before, 5 * 60);
  EXPECT_EQ(LogCount("condor 0 typed down by side 0"), 1);
  // It falls away from the camera to the ground and goes a second later.
  int frames = 0;
  while (GetLiveTargetCount() > 0 && frames < 400) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(GetLiveTargetCount(), 0);
  // The count covers the whole fall plus the second on the ground, so it must exceed 60 frames.
  EXPECT_GT(frames, 60);
  Frame();
  EXPECT_TRUE(Tasks<TCondorParent1>().empty()) << "the group goes with its last bird";
}

TEST_F(CondorTest, OnTheDrillStageEachWordWoundsForThreeAndTheBirdFliesOffWithANewOne) {
  // The stage must be set before Make, because a bird already has its hit points when it is
  // constructed. This replaces the stage that SetUp chose.
  SetStageNumber(kCondorDrillStage);
  Make(Group(1, kCondorTakeOff));
  TCondor* bird = group_->birds[0];
  EXPECT_EQ(bird->hit_points, 18);
  Frames(3);
  for (int word = 1; word <= 6; ++word) {
    SCOPED_TRACE(word);
    bird->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
    // The previous word sent the bird into kCondorFlyOff, so it is put back into take-off for each
    // round. Six words of three use up 18 exactly, and only the last leads to death.
    bird->current_state = bird->requested_state = kCondorTakeOff;
    Frame();
    EXPECT_EQ(bird->hit_points, 18 - 3 * word);
    if (word < 6) {
      EXPECT_EQ(bird->requested_state, kCondorFlyOff);
      EXPECT_EQ(bird->word_list_kind, kCondorWordListKind) << "a new word of its kind";
    } else {
      EXPECT_EQ(bird->requested_state, kCondorDeath);
    }
  }
}

}  // namespace
}  // namespace kwal
