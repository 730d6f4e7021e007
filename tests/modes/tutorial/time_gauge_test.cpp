// Lesson 2's time gauge on the task heap: the page and position in the band
// for a time, the bars and ticks of each band, the result display growing
// band by band, and the pause.
#include "modes/tutorial/time_gauge.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/pause/game_state_stack.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/sound_sink.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/lesson_time.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// Runs one gauge task on a real task list, a frame per RunTaskList call, and judges it by its
// public state, by the sprites the backend recorded and by the sound keys in a log. A test sets a
// page, a time or the key counts, then steps frames and compares page, mode and bars. Frame()
// empties the sprite record before each run but leaves the sound log alone, so a test that looks
// for ticks clears the log itself. A page set from outside reaches the gauge's mode only when the
// next frame runs.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kOrange = 0xFFFF8000u;
constexpr std::uint32_t kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;

// Keeps the keys in the order they were played; a tick shows as a non-empty list after a frame.
class SeLog final : public SoundSink {
 public:
  void PlaySe(std::int32_t key) override { keys.push_back(key); }
  std::vector<std::int32_t> keys;
};

bool NoKey(std::int32_t) { return false; }
void NoVoice(std::int32_t) {}
void NoStop() {}
bool Silent() { return false; }
constexpr LessonDevices kDevices{&NoKey, &NoKey, &NoVoice, &NoStop, &Silent};

// A bar as drawn: x is the left edge, so x + w is the right edge the result test expects to stand
// still.
struct Bar {
  std::uint32_t argb;
  float x, w;
};

class TimeGaugeTest : public SheetTest {
 protected:
  // The heap is set up before TaskAlloc takes the list head from it, and the devices and sound
  // sink are in place before the gauge exists.
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    SetLessonDevices(&kDevices);
    SetSoundSink(&se_);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    gauge_ = CreateTask<timeGaugeTask>(list_, list_->prev, nullptr);
    ASSERT_NE(gauge_, nullptr);
  }
  // The tasks end while their devices and sink are still installed. The sink pointer is then
  // dropped because se_ dies with the fixture, and the heap is reset last.
  void TearDown() override {
    KillTaskList(list_);
    SetSoundSink(nullptr);
    SetLessonDevices(nullptr);
    ClearGameStateStack();
    InitLoadQueue();
    MallocInit();
  }
  // One frame; the coloured bars it drew, in order.
  std::vector<Bar> Frame() {
    backend_.Clear();
    RunTaskList(list_);
    std::vector<Bar> bars;
    // An exact colour match drops the frame and all other sprites. Drawing order is kept, so index
    // 0 is the red bar and index 3 the green one when all four show.
    for (const DrawnSprite& s : sprites())
      if (s.argb == kRed || s.argb == kOrange || s.argb == kYellow || s.argb == kGreen)
        bars.push_back({s.argb, s.x, s.w});
    return bars;
  }

  SeLog se_;
  SYSTEM_TASK* list_ = nullptr;
  timeGaugeTask* gauge_ = nullptr;
};

TEST(LessonTimeTest, ClassesAndBandsAtTheirBounds) {
  struct Case {
    std::uint32_t ms;
    int time_class;
    LessonBand band;
  };
  // Most bounds come as a pair, the last millisecond before and the first one after, such as 1499
  // and 1500. The largest 32-bit value shows that the top class has no upper end and that the time
  // is not taken as negative.
  const Case kCases[] = {
      {0, 0, kBandA},     {399, 0, kBandA},   {400, 1, kBandA},          {1499, 2, kBandA}, {1500, 3, kBandB},
      {2599, 4, kBandB},  {2999, 5, kBandB},  {3000, 6, kBandC},         {4499, 8, kBandC}, {4500, 9, kBandD},
      {5999, 11, kBandD}, {6000, 12, kBandE}, {0xFFFFFFFFu, 12, kBandE},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ClassifyLessonTime(c.ms), c.time_class) << c.ms;
    EXPECT_EQ(BandOfTime(c.ms), c.band) << c.ms;
  }
}

// The page is the band; the frames in the page its part of 1,500 ms over
// 180 frames; the bars show the bands still left.
TEST_F(TimeGaugeTest, ATimeSetsItsBandPageAndTheBarsLeft) {
  struct Case {
    std::uint32_t ms;
    std::int32_t page;
    std::int32_t frames;
    std::vector<std::uint32_t> colours;
  };
  // 750 ms gives 750 * 180 / 1500 = 90 frames. 2999 ms is 1499 ms into its band, 179.88 frames,
  // cut down to 179. From 6000 ms on the time no longer moves the position.
  const std::vector<Case> kCases = {
      {0, 2, 0, {kRed, kOrange, kYellow, kGreen}},
      {750, 2, 90, {kRed, kOrange, kYellow, kGreen}},
      {1500, 3, 0, {kRed, kOrange, kYellow}},
      {2999, 3, 179, {kRed, kOrange, kYellow}},
      {3000, 4, 0, {kRed, kOrange}},
      {4500, 5, 0, {kRed}},
      {6000, 6, 0, {}},
      {90000, 6, 0, {}},
  };
  for (const Case& c : kCases) {
    // Page and mode are put back by hand, so the state the previous case left cannot decide this
    // one.
    gauge_->SetGaugePage(kGaugeTiming);
    gauge_->mode = timeGaugeTask::Mode::kRunning;
    gauge_->SetTime(c.ms);
    EXPECT_EQ(gauge_->page, c.page) << c.ms;
    EXPECT_EQ(gauge_->frames_in_page, c.frames) << c.ms;
    std::vector<std::uint32_t> colours;
    for (const Bar& bar : Frame()) colours.push_back(bar.argb);
    EXPECT_EQ(colours, c.colours) << c.ms;
  }
}

TEST_F(TimeGaugeTest, TheCurrentBandsBarShortensThroughTheBand) {
  gauge_->SetGaugePage(kGaugeTiming);
  gauge_->SetTime(750);
  const std::vector<Bar> bars = Frame();
  ASSERT_EQ(bars.size(), 4u);
  // Halfway through the first band only the green bar, drawn last, is halved: 376 * 750 / 1500 =
  // 188. The red one keeps its full width.
  EXPECT_FLOAT_EQ(bars[0].w, 376.0f);
  EXPECT_FLOAT_EQ(bars[3].w, 188.0f);
  EXPECT_FLOAT_EQ(bars[3].x, 142.0f);
}

// Each band ticks at its own interval, on the interval's last frame.
TEST_F(TimeGaugeTest, EachBandTicksAtItsInterval) {
  struct Case {
    std::uint32_t ms;
    int interval;
  };
  for (const Case& c : {Case{0, 60}, Case{1500, 30}, Case{3000, 15}, Case{4500, 8}}) {
    gauge_->SetGaugePage(kGaugeTiming);
    gauge_->mode = timeGaugeTask::Mode::kRunning;
    se_.keys.clear();
    std::vector<int> ticks;
    // Two whole intervals show that the count starts again after a tick: for 60 the ticks fall on
    // frames 59 and 119, counted from 0.
    for (int frame = 0; frame < 2 * c.interval; ++frame) {
      // Giving the same time before each frame keeps the gauge in its band. The expected ticks
      // also require that SetTime does not restart the tick count.
      gauge_->SetTime(c.ms);
      Frame();
      if (!se_.keys.empty()) ticks.push_back(frame);
      se_.keys.clear();
    }
    EXPECT_EQ(ticks, (std::vector<int>{c.interval - 1, 2 * c.interval - 1})) << c.ms;
  }
}

TEST_F(TimeGaugeTest, PagesOneAndHeldShowAllOrNoBars) {
  gauge_->SetGaugePage(kGaugeFull);
  EXPECT_EQ(Frame().size(), 4u);
  EXPECT_TRUE(se_.keys.empty());
  gauge_->SetGaugePage(kGaugeTimeOut);
  // This frame only moves the gauge to the holding mode; the absence of bars is checked on the
  // frame after it.
  Frame();
  EXPECT_EQ(gauge_->mode, timeGaugeTask::Mode::kHolding);
  EXPECT_TRUE(Frame().empty());
  gauge_->SetGaugePage(kGaugeTiming);
  Frame();
  EXPECT_EQ(gauge_->mode, timeGaugeTask::Mode::kRunning);
}

TEST_F(TimeGaugeTest, TheCountsLayOutTheSegmentsEToA) {
  // The first count is the total, the other five are the segments. Edges are running sums over the
  // total: 1/10 gives 37.6, (1+2+3)/10 gives 225.6, the empty fourth segment repeats that edge,
  // and the last 4 reach 376.
  gauge_->SetCounts(10, 1, 2, 3, 0, 4);
  EXPECT_EQ(gauge_->page, kGaugeResult);
  const float inner = 376.0f;
  EXPECT_FLOAT_EQ(gauge_->edges[0], 0.0f);
  EXPECT_FLOAT_EQ(gauge_->edges[1], inner * 0.1f);
  EXPECT_FLOAT_EQ(gauge_->edges[3], inner * 0.6f);
  EXPECT_FLOAT_EQ(gauge_->edges[4], inner * 0.6f);
  EXPECT_FLOAT_EQ(gauge_->edges[5], inner);
  // No keys at all lays out nothing rather than dividing by zero.
  gauge_->SetCounts(0, 0, 0, 0, 0, 0);
  for (float w : gauge_->widths) EXPECT_EQ(w, 0.0f);
}

// The green segment grows over 120 frames from the right end; then the
// empty bands pass one frame each; the full display holds 120 frames and
// the gauge drops to its bare frame.
TEST_F(TimeGaugeTest, TheResultGrowsOneSegmentPer120FramesSkippingEmptyBands) {
  gauge_->SetCounts(4, 0, 0, 0, 0, 4);
  Frame();  // running: to the result state
  Frame();  // page 9: to page 10
  ASSERT_EQ(gauge_->page, kGaugeResultFirst);
  std::vector<Bar> bars = Frame();
  ASSERT_EQ(bars.size(), 0u);  // t = 0
  // The frame before drew t = 0, so after 59 more the bar stands at t = 59: 376 * 59 / 120, about
  // 184.9 wide. Its right edge stays at 518 while the left one moves.
  for (int i = 0; i < 59; ++i) bars = Frame();
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].argb, kGreen);
  EXPECT_FLOAT_EQ(bars[0].w, 376.0f * 59.0f / 120.0f);
  EXPECT_FLOAT_EQ(bars[0].x + bars[0].w, 142.0f + 376.0f);
  // With these 61 the page has had 121 frames, t = 0 to t = 120, and turns on the last.
  for (int i = 0; i < 61; ++i) Frame();
  EXPECT_EQ(gauge_->page, 11);
  for (std::int32_t page = 12; page <= kGaugeResultFull; ++page) {
    Frame();
    EXPECT_EQ(gauge_->page, page);
  }
  // The full display also takes 121 frames; the one that turns the page still draws the bar, hence
  // one bar below.
  for (int i = 0; i < 121; ++i) bars = Frame();
  EXPECT_EQ(gauge_->page, kGaugeResultDone);
  ASSERT_EQ(bars.size(), 1u);
  Frame();
  EXPECT_EQ(gauge_->mode, timeGaugeTask::Mode::kHolding);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(TimeGaugeTest, WhilePausedTheGaugeIsDrawnButNeitherTicksNorCounts) {
  gauge_->SetGaugePage(kGaugeTiming);
  PushGameState(2);
  // 200 frames are more than three of the first band's 60-frame tick intervals, so a count that
  // ran on would be heard.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(Frame().size(), 4u);
  EXPECT_TRUE(se_.keys.empty());
  EXPECT_EQ(gauge_->frame_counter, 0);
  EXPECT_EQ(gauge_->frames_in_page, 0);
  PopGameState();
  gauge_->SetCounts(2, 0, 0, 0, 1, 1);
  // As in the growth test, two frames lead from SetCounts to the first growing page. The pause
  // then lasts longer than the 120 frames that segment needs.
  Frame();
  Frame();
  PushGameState(2);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(gauge_->page, kGaugeResultFirst);
  EXPECT_EQ(gauge_->frames_in_page, 0);
  PopGameState();
}

TEST_F(TimeGaugeTest, PageEightEndsTheGauge) {
  gauge_->SetGaugePage(kGaugeEnd);
  Frame();
  Frame();
  // Frame() reports the coloured bars alone and would miss a leftover frame sprite, so the whole
  // sprite record is checked here.
  backend_.Clear();
  RunTaskList(list_);
  EXPECT_TRUE(sprites().empty()) << "the gauge is gone: not even its frame is drawn";
}

}  // namespace
}  // namespace kwal::testing
