// The bonus notices on a task list of their own: the ring of four per side
// that shows them one after another, the climbing count of repeated points,
// the no-life sign that turns into points, what each kind draws, and what a
// lost task block costs.

#include "stage/display/bonus_disp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "render2d/sprite_demo_layout.h"

namespace kwal {
namespace {

// Runs the test's requests from inside the task list, as the game's callers
// do: the notices are placed after it.
class RequestTask final : public SystemTask2 {
 public:
  RequestTask() { AddState(this, &RequestTask::Step, 0, "&RequestTask::Step", this); }
  // The request is dropped after one call, so a later frame does not repeat it.
  void Step() {
    if (request) request();
    request = nullptr;
  }
  std::function<void()> request;
};

class BonusDispTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    ClearGameStateStack();
    ResetBonusDisplays();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(list_, nullptr);
    TaskListHeadInit(list_, nullptr);
    // On an empty list prev is the head itself, so the requester becomes the first task.
    requester_ = CreateTask<RequestTask>(list_, list_->prev, nullptr);
    ASSERT_NE(requester_, nullptr);
  }
  // The tasks go first, then the rings that point at them, and last the heap they lay in.
  void TearDown() override {
    KillTaskList(list_);
    ResetBonusDisplays();
    ClearGameStateStack();
    MallocInit();
  }

  // Runs one frame of the list; without an argument the requester has nothing to do.
  void Frame(std::function<void()> request = nullptr) {
    requester_->request = std::move(request);
    RunTaskList(list_);
  }
  // Walks the circular list back round to its head. A killed notice stays linked until its next
  // visit, so the tag check leaves it out here even though it may still hold its ring entry.
  std::vector<BonusDispTask*> Notices() const {
    std::vector<BonusDispTask*> out;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (auto* notice = dynamic_cast<BonusDispTask*>(ClassTaskOf(node))) {
        if (node->tag == kLiveTaskTag) out.push_back(notice);
      }
    }
    return out;
  }

  SYSTEM_TASK* list_ = nullptr;
  RequestTask* requester_ = nullptr;
};

TEST_F(BonusDispTest, ThreeNoticesOfOneFrameShowOneAfterAnotherForSixtyFramesEach) {
  Frame([] {
    for (int points : {100, 200, 300}) CreateBonusDisp(kBonusDispPoints, points, 0);
  });
  ASSERT_EQ(Notices().size(), 3u);
  // The frame on which each value starts counting down.
  std::vector<std::pair<int, int>> starts;
  std::vector<int> seen;
  // Three turns of 63 frames are 189, so 200 is enough and still ends the loop if a notice hangs.
  for (int frame = 1; frame <= 200 && !Notices().empty(); ++frame) {
    for (BonusDispTask* notice : Notices()) {
      // A waiting notice keeps its timer at 60, so the first value below 60 marks the start of its
      // turn. Each value is noted once.
      if (notice->timer_frames < 60 && std::find(seen.begin(), seen.end(), notice->value) == seen.end()) {
        seen.push_back(notice->value);
        starts.emplace_back(notice->value, frame);
      }
    }
    Frame();
  }
  Frame();  // a killed notice is destroyed, and frees its entry, on its next visit
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].first, 100);
  EXPECT_EQ(starts[1].first, 200);
  EXPECT_EQ(starts[2].first, 300);
  // 61 timer steps (60 down to 0), a visit to be destroyed and free the
  // ring entry, and the next notice's wait handing over to its timer.
  EXPECT_EQ(starts[1].second - starts[0].second, 63);
  EXPECT_EQ(starts[2].second - starts[1].second, 63);
  EXPECT_TRUE(Notices().empty());
  const BonusDispSide& side = GetBonusDispSide(0);
  // Meeting indices alone would be weak proof of an empty ring, so the entries are checked for
  // null as well.
  for (const BonusDispRingEntry& entry : side.ring) EXPECT_EQ(entry.task, nullptr);
  EXPECT_EQ(side.oldest, side.next) << "every entry freed in turn";
}

TEST_F(BonusDispTest, AFifthNoticeDisplacesTheOldestWhichGoesAtItsNextStep) {
  Frame([] {
    for (int points = 1; points <= 5; ++points) CreateBonusDisp(kBonusDispPoints, points, 1);
  });
  const BonusDispSide& side = GetBonusDispSide(1);
  // Values 1 to 4 fill entries 0 to 3. The fifth wraps round to entry 0, where value 1 was, and
  // the oldest moves on to entry 1, which holds value 2.
  EXPECT_EQ(side.oldest, 1);
  EXPECT_EQ(side.ring[0].task->value, 5) << "the fifth took the first entry";
  Frame();
  std::vector<int> values;
  for (BonusDispTask* notice : Notices()) values.push_back(notice->value);
  EXPECT_EQ(values.size(), 4u);
  EXPECT_EQ(std::count(values.begin(), values.end(), 1), 0) << "the displaced notice killed itself";
  for (BonusDispTask* notice : Notices()) {
    // Compares two conditions at once: value 2 must be running, and the others must still be
    // waiting at 60.
    EXPECT_EQ(notice->timer_frames < 60, notice->value == 2) << "only the new oldest runs: " << notice->value;
    EXPECT_FLOAT_EQ(notice->x, 496.0f);
  }
}

TEST_F(BonusDispTest, RepeatedPointsClimbOneStepEachTimeTheTimerFallsTo35) {
  // One request per frame. The first makes the notice, and the other four only raise the side's
  // counter, so a single notice exists at the end.
  for (int hit = 0; hit < 5; ++hit) Frame([] { CreateBonusDisp(kBonusDispRepeatedPoints, 100, 0); });
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(GetBonusDispSide(0).repeat_counter, 5);
  BonusDispTask* notice = Notices()[0];
  // The shown count starts at 1 although the counter is already 5; the loop below watches it catch
  // up.
  std::vector<int> shown = {notice->shown_count};
  int frames = 0;
  while (!Notices().empty() && frames < 400) {
    Frame();
    ++frames;
    // Notes a count only when it changes, so the list ends up holding each step of the climb once.
    if (!Notices().empty() && Notices()[0]->shown_count != shown.back()) {
      shown.push_back(Notices()[0]->shown_count);
      EXPECT_EQ(Notices()[0]->timer_frames, 39) << "set back to 40, then stepped";
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_GT(frames, 61) << "each step kept the notice longer";
  // The killed notice is no longer listed but is still to be destroyed, and the counter is reset
  // only then, hence the extra frame.
  Frame();
  EXPECT_EQ(GetBonusDispSide(0).repeat_counter, 0) << "the notice's end resets the count";
}

TEST_F(BonusDispTest, AtTheCapTheNoLifeSignTurnsIntoAPointsNoticeOf300) {
  // A value of 0 asks for the no-life sign.
  Frame([] { CreateBonusDisp(kBonusDispLives, 0, 1); });
  BonusDispTask* notice = Notices().at(0);
  // The same task changes its kind in place, so the pointer stays good. The loop stops at the
  // change, so the timer can be checked while it is still at its fresh 60.
  for (int frame = 0; frame < 61 && notice->kind == kBonusDispLives; ++frame) Frame();
  EXPECT_EQ(notice->kind, kBonusDispPoints);
  EXPECT_EQ(notice->value, kBonusDispCapPoints);
  EXPECT_FLOAT_EQ(notice->x, 496.0f);
  EXPECT_FLOAT_EQ(notice->y, 168.0f);
  EXPECT_EQ(notice->timer_frames, 60);
  // Running from 60 down to 0 takes 61 steps, so 62 frames see the points notice out.
  for (int frame = 0; frame < 62; ++frame) Frame();
  EXPECT_TRUE(Notices().empty());
}

TEST_F(BonusDispTest, TimersStandStillWhileTheGameIsHeld) {
  Frame([] { CreateBonusDisp(kBonusDispNoBonus, 0, 0); });
  // One frame more before the hold, so that the timer compared is one already running.
  Frame();
  const int timer = Notices().at(0)->timer_frames;
  PushGameState(1);
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_EQ(Notices().at(0)->timer_frames, timer);
  PopGameState();
  Frame();
  // One step only: the ten held frames are not caught up afterwards.
  EXPECT_EQ(Notices().at(0)->timer_frames, timer - 1);
}

TEST_F(BonusDispTest, WithoutATaskBlockARepeatedPointsRequestIsNotCounted) {
  std::vector<void*> blocks;
  // Uses up the heap from large blocks to small ones, so that the gaps left by one size are filled
  // by the next and no room remains for a notice.
  for (const std::size_t size : {4096u, 256u, 16u}) {
    while (void* block = TaskAlloc(size)) blocks.push_back(block);
  }
  Frame([] { CreateBonusDisp(kBonusDispRepeatedPoints, 100, 0); });
  EXPECT_TRUE(Notices().empty());
  // Had the failed request been counted, the next one would be taken for a repeat of a notice that
  // does not exist, and nothing would show.
  EXPECT_EQ(GetBonusDispSide(0).repeat_counter, 0);
  for (void* block : blocks) TaskFree(block);
  Frame([] { CreateBonusDisp(kBonusDispRepeatedPoints, 100, 0); });
  EXPECT_EQ(Notices().size(), 1u) << "the next request still shows";
}

// Sets a notice to a chosen moment and compares the sprite list made from its fields, without
// running a frame.
TEST(BonusDispLookTest, EachKindDrawsItsSpritesInPlace) {
  using S = BonusDispSprite;
  struct Case {
    const char* what;
    std::int32_t kind, value, side, timer, shown;
    std::vector<S> look;
  };
  // Digits of points are sprite 129 plus the digit, placed from the right 16 apart: 250 gives 129,
  // 134 and 131 at x 120, 104 and 88, then sprite 150 at 72. The third hit puts 132 (a 3) and 123
  // to the right of the 100. Seconds use 1498 plus the digit, so 15 is 1499 and 1503, and 7 is
  // 1505 alone, with sprite 150 moved 16 to the right to close the gap of the missing digit.
  const Case cases[] = {
      {"one life, side 0", kBonusDispLives, 1, 0, 40, 1,
       {{244, 48, 168, 1}, {335, 96, 184, 1}, {330, 120, 184, 1}, {-1, 56, 192, 1}}},
      {"no life, side 1", kBonusDispLives, 0, 1, 40, 1, {{245, 496, 168, 1}, {242, 456, 192, 1}}},
      {"15 seconds", kBonusDispSeconds, 15, 0, 60, 0,
       {{122, 232, 192, 1},
        {1497, 248, 208, 1},
        {150, 272, 240, 1},
        {1499, 288, 240, 1},
        {1503, 304, 240, 1},
        {1496, 320, 240, 1},
        {129, 328, 240, 1},
        {129, 344, 240, 1}}},
      {"7 seconds", kBonusDispSeconds, 7, 0, 60, 0,
       {{122, 232, 192, 1},
        {1497, 248, 208, 1},
        {150, 288, 240, 1},
        {1505, 304, 240, 1},
        {1496, 320, 240, 1},
        {129, 328, 240, 1},
        {129, 344, 240, 1}}},
      {"250 points", kBonusDispPoints, 250, 0, 40, 1,
       {{114, 48, 168, 1}, {129, 120, 192, 1}, {134, 104, 192, 1}, {131, 88, 192, 1}, {150, 72, 192, 1}}},
      {"100 points, third hit", kBonusDispRepeatedPoints, 100, 0, 40, 3,
       {{114, 48, 168, 1},
        {132, 128, 192, 1},
        {123, 112, 192, 1},
        {129, 96, 192, 1},
        {129, 80, 192, 1},
        {130, 64, 192, 1},
        {150, 48, 192, 1}}},
      {"title only before frame 40", kBonusDispPoints, 250, 0, 45, 1, {{114, 48, 168, 1}}},
      {"rescue life", kBonusDispRescueLife, 1, 0, 90, 0,
       {{122, 224, 192, 1}, {243, 240, 208, 1}, {335, 320, 224, 1}, {330, 344, 224, 1}, {-1, 280, 232, 1}}},
      {"no bonus", kBonusDispNoBonus, 0, 1, 90, 0, {{175, 224, 192, 1}}},
  };
  for (const Case& c : cases) {
    // Each case gets a new heap, list and pair of rings, so no notice of an earlier case can
    // affect it.
    MallocInit();
    SYSTEM_TASK* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list, nullptr);
    ResetBonusDisplays();
    auto* notice = CreateTask<BonusDispTask>(list, list->prev, nullptr, c.kind, c.value, c.side);
    ASSERT_NE(notice, nullptr) << c.what;
    // Overwrites what the constructor set, because the look depends on the timer: at 45 a points
    // notice has only its title, at 40 its digits too.
    notice->timer_frames = c.timer;
    notice->shown_count = c.shown;
    EXPECT_EQ(BonusDispLook(*notice, 2), c.look) << c.what;
    // The demo artwork has a picture for every sprite a notice draws.
    for (const S& sprite : c.look) {
      // The -1 in the life rows is not an index into the artwork, so there is nothing to look up.
      if (sprite.sprite < 0) continue;
      bool listed = false;
      for (const DemoSprite& demo : kDemoSprites) listed |= demo.index == sprite.sprite;
      EXPECT_TRUE(listed) << c.what << ": sprite " << sprite.sprite;
    }
    KillTaskList(list);
    MallocInit();
  }
  ResetBonusDisplays();
}

}  // namespace
}  // namespace kwal
