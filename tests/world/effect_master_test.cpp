// The effect master: its sort, its throttle and the weight-0 rule, the
// registrations of a frame beyond its list, the shared looping sounds and
// the ticket channels; and the table effects it draws.
#include "world/effects/effect_master.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "world/effects/effect_task.h"

namespace kwal::testing {
namespace {

// An effect that counts its draws instead of drawing a model.
class CountedPut : public effectPutCtrl {
 public:
  CountedPut(float x, float y, float z, std::int32_t put_weight, int tag_value) : tag(tag_value) {
    matrix.m[3][0] = x;
    matrix.m[3][1] = y;
    matrix.m[3][2] = z;
    weight = put_weight;
  }
  void Draw() override { g_drawn.push_back(tag); }
  int tag;
  static std::vector<int> g_drawn;
};
std::vector<int> CountedPut::g_drawn;

std::vector<std::int32_t> g_keys;
void RecordKey(std::int32_t key) { g_keys.push_back(key); }

class EffectMasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    ClearGameStateStack();
    GlobalFrameCount = 0;
    FrameRate = 60;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateEffectPutCtrlMasterIn(list_);
    master_ = GetEffectPutCtrlMaster();
    CountedPut::g_drawn.clear();
    g_keys.clear();
    SetEffectSoundPlayer(&RecordKey);
    platform::SetLogSink([this](platform::LogLevel level, std::string_view message) {
      if (level == platform::LogLevel::kWarning) warnings_.emplace_back(message);
    });
  }
  void TearDown() override {
    platform::SetLogSink({});
    SetEffectSoundPlayer(nullptr);
    KillTaskList(list_);
    ClearGameStateStack();
    MallocInit();
  }
  // One frame: the master draws what was registered before it.
  void Frame() {
    RunTaskList(list_);
    ++GlobalFrameCount;
  }
  // Frames with nothing registered, so every phase's limit falls to 0.
  void IdleFrames() {
    for (int i = 0; i < 3; ++i) Frame();
  }

  SYSTEM_TASK* list_ = nullptr;
  effectPutCtrlMaster* master_ = nullptr;
  std::vector<std::string> warnings_;
};

TEST_F(EffectMasterTest, OneMasterPerStageWithItsListEmpty) {
  ASSERT_NE(master_, nullptr);
  EXPECT_EQ(master_->count, 0);
  for (const std::int32_t limit : master_->limits) EXPECT_EQ(limit, kEffectDrawListSize);
}

TEST(EffectSortTest, NearestFirstByWeightWithWeightZeroAheadAndEffectsBehindGivingWay) {
  struct Placed {
    float z;
    std::int32_t weight;
  };
  struct Case {
    const char* what;
    std::vector<Placed> puts;
    std::vector<int> order;  // indices of `puts`, nearest first
  };
  const std::vector<Case> kCases = {
      {"by distance", {{-30, 10}, {-10, 10}, {-20, 10}}, {1, 2, 0}},
      {"distance times weight", {{-10, 10}, {-50, 1}}, {1, 0}},
      {"weight 0 ahead of any distance", {{-5, 10}, {-100, 0}}, {1, 0}},
      {"an effect beyond z = 0 gives way to a later one", {{5, 10}, {-100, 10}}, {1, 0}},
  };
  for (const Case& c : kCases) {
    std::deque<CountedPut> puts;

    for (std::size_t i = 0; i < c.puts.size(); ++i)
      puts.emplace_back(0.0f, 0.0f, c.puts[i].z, c.puts[i].weight, i);
    std::vector<effectPutCtrl*> list;
    for (CountedPut& put : puts) list.push_back(&put);
    SortEffectDrawList(list.data(), static_cast<std::int32_t>(list.size()));
    std::vector<int> order;
    for (effectPutCtrl* put : list) order.push_back(static_cast<CountedPut*>(put)->tag);
    EXPECT_EQ(order, c.order) << c.what;
  }
}

TEST(EffectThrottleTest, EachPhaseGrowsByTheFrameRatesStepBetweenItsBounds) {
  struct Case {
    std::int32_t limit, count, weight_zero, frame_rate, drawn;
  };
  const Case kCases[] = {
      {300, 40, 0, 60, 40},  // the first frames draw everything
      {0, 40, 0, 60, 12},    // after frames with none: 12 more a phase at 60 frames a second
      {0, 40, 15, 60, 15},   // but never fewer than the weight-0 effects
      {0, 40, 0, 50, 15},    // a longer frame lets more through
      {12, 5, 0, 60, 5},     // never more than the list holds
  };
  for (const Case& c : kCases) {
    std::int32_t limit = c.limit;
    EXPECT_EQ(NextEffectDrawLimit(&limit, c.count, c.weight_zero, c.frame_rate), c.drawn);
    EXPECT_EQ(limit, c.drawn);
  }
}

TEST_F(EffectMasterTest, ABurstIsDrawnTwelveAPhaseWeightZeroFirst) {
  IdleFrames();
  struct Case {
    int weight_zero;
    std::vector<int> drawn;  // tags drawn in the burst's frame
  };
  // Forty effects: tags 0 to 39 at distances 40 - tag, the first
  // `weight_zero` of weight 0.
  const Case kCases[] = {
      {2, {0, 1, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30}},
      {14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
  };
  for (const Case& c : kCases) {
    std::deque<CountedPut> puts;

    for (int tag = 0; tag < 40; ++tag) {
      puts.emplace_back(0.0f, 0.0f, -static_cast<float>(40 - tag), tag < c.weight_zero ? 0 : 10, tag);
    }
    for (CountedPut& put : puts) RegisterEffectPut(&put);
    CountedPut::g_drawn.clear();
    Frame();
    // Weight-0 effects all have key 0 and keep the order they came in.
    EXPECT_EQ(CountedPut::g_drawn, c.drawn) << c.weight_zero << " of weight 0";
    EXPECT_EQ(master_->count, 0) << "the list holds one frame's registrations";
    IdleFrames();
  }
}

TEST_F(EffectMasterTest, RegistrationsBeyondThreeHundredAreDroppedWithOneReportAFrame) {
  std::deque<CountedPut> puts;
  for (int tag = 0; tag < 450; ++tag) puts.emplace_back(0.0f, 0.0f, -1.0f, 0, tag);
  for (int frame = 0; frame < 2; ++frame) {
    for (CountedPut& put : puts) RegisterEffectPut(&put);
    EXPECT_EQ(master_->count, kEffectDrawListSize);
    CountedPut::g_drawn.clear();
    Frame();
    EXPECT_EQ(CountedPut::g_drawn.size(), static_cast<std::size_t>(kEffectDrawListSize));
  }
  ASSERT_EQ(warnings_.size(), 2u) << "one report a frame";
  EXPECT_NE(warnings_[0].find("150 effects"), std::string::npos) << warnings_[0];
}

TEST_F(EffectMasterTest, AnEffectThatGoesBeforeTheDrawLeavesTheList) {
  {
    CountedPut gone(0.0f, 0.0f, -1.0f, 0, 1);
    RegisterEffectPut(&gone);
    EXPECT_EQ(master_->count, 1);
  }
  EXPECT_EQ(master_->count, 0);
  Frame();
  EXPECT_TRUE(CountedPut::g_drawn.empty());
}

TEST_F(EffectMasterTest, TheSharedLoopStartsWithItsFirstUserAndStopsWithItsLast) {
  constexpr std::int32_t kStart0 = 2695593, kStop0 = 2761129, kStart1 = 2826665, kStop1 = 2892201;
  StartSharedEffectSe(0);
  StartSharedEffectSe(0);
  StopSharedEffectSe(0);
  EXPECT_EQ(g_keys, (std::vector<std::int32_t>{kStart0}));
  StopSharedEffectSe(0);
  EXPECT_EQ(g_keys, (std::vector<std::int32_t>{kStart0, kStop0}));
  StopSharedEffectSe(0);  // one stop too many changes nothing
  EXPECT_EQ(master_->sound_users[0], 0);
  EXPECT_EQ(g_keys.size(), 2u);

  // A pause stops the loops in use every frame; play going on starts them
  // once again.
  g_keys.clear();
  StartSharedEffectSe(1);
  PushGameState(1);
  Frame();
  Frame();
  PopGameState();
  Frame();
  Frame();
  EXPECT_EQ(g_keys, (std::vector<std::int32_t>{kStart1, kStop1, kStop1, kStart1}));
}

TEST_F(EffectMasterTest, ATicketIsCutOffOnceItsChannelHasHandedOutItsLimitAfterIt) {
  struct Case {
    std::int32_t channel, limit;
  };
  for (const Case c : {Case{0, 2}, Case{1, 5}, Case{2, 7}}) {
    const std::int32_t first = TakeEffectTicket(c.channel);
    EXPECT_EQ(first, 1);
    for (int i = 1; i < c.limit; ++i) TakeEffectTicket(c.channel);
    EXPECT_LT(EffectTicketCutoff(c.channel), first) << "the limit's worth still lives";
    TakeEffectTicket(c.channel);
    EXPECT_GE(EffectTicketCutoff(c.channel), first) << "the oldest gives way, channel " << c.channel;
  }
}

TEST_F(EffectMasterTest, TableEffectsLiveTheirFramesAndTheCameraSpaceOnesNeverEnterTheList) {
  struct Case {
    std::int32_t kind;
    bool registers;
    std::vector<std::int32_t> models;  // the model of each frame it lives (all flip-books)
  };
  const Case kCases[] = {
      {0, true, {314, 315, 316, 317, 318}},
      {2, false, {173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187}},
      {7, true, {192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209}},
  };
  const auto live = [this] {
    int count = 0;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next)
      count += node->tag == kLiveTaskTag;
    return count;
  };
  for (const Case& c : kCases) {
    const effectTask* effect = CreateTask<effectTask>(list_, list_->prev, nullptr, *GetEffectDef(c.kind),
                                                      Vec3{0, 0, -10}, EffectAngles{}, 1.0f);
    ASSERT_NE(effect, nullptr);
    std::vector<std::int32_t> models;
    int registered = 0;
    for (int frame = 0; frame < 40 && live() == 2; ++frame) {
      models.push_back(effect->CurrentModel());
      RunTaskList(list_);
      registered += master_->count;
      ++GlobalFrameCount;
    }
    Frame();  // the dead effect goes
    EXPECT_EQ(models, c.models) << "kind " << c.kind;
    EXPECT_EQ(registered, c.registers ? static_cast<int>(c.models.size()) : 0) << "kind " << c.kind;
  }
}

}  // namespace
}  // namespace kwal::testing
