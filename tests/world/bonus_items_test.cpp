// The bonus items a broken prop leaves: taken at once by every side in
// play or by hits, their rewards and notices, their lifetimes and blinking,
// the coin's flight along its keys, the doll's walk and fall, and the
// statistics' counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/models/model_banks.h"
#include "engine/task_heap.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/play_event_counts.h"
#include "gamestate/typing_stats.h"
#include "stage/display/bonus_disp.h"
#include "stage/fcv/key_tracks.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "world/bonus_items/bonus_item_classes.h"
#include "world/bonus_items/bonus_item_spawn.h"
#include "world/bonus_items/coin_models.h"
#include "world/breakables/bonus_item_drop.h"
#include "world/put_body_fixture.h"

namespace kwal::testing {
namespace {

// Kept at namespace scope so that the callbacks in SetUp can count without capturing anything.
int g_appeared = 0;
int g_taken = 0;

// Runs a call as the running task, so that what it makes joins the list.
class CallOnceTask : public virtual SystemTask2 {
 public:
  explicit CallOnceTask(std::function<void()> call) : call_(std::move(call)) {
    AddState(this, &CallOnceTask::Run, 0, "&CallOnceTask::Run", this);
  }
  void Run() {
    call_();
    // Ends the task after its first run, so the call happens once.
    KillSelf();
  }

 private:
  std::function<void()> call_;
};

// Each test queues an item through Drop or RunAsTask and then steps frames; nothing exists until
// the first frame after queuing. Rewards land in shared records for the two sides, the clock, the
// typing statistics and the notices, all of which SetUp clears. Both sides start outside
// kPlayingSideState, so a test puts in play just the sides it wants to pay.
class BonusItemTest : public PutListTest {
 protected:
  void SetUp() override {
    PutListTest::SetUp();
    ResetBonusDisplays();
    g_appeared = g_taken = 0;
    SetPlayEventCounter({[] { ++g_appeared; }, [] { ++g_taken; }});
    for (int side = 0; side < 2; ++side) {
      GetSideRecord(side).lives = 3;
      GetSideRecord(side).hits_this_frame = 0;
      SetSidePlayState(side, 9);
      ClearSideTypingStats(side);
    }
    GetPlayClock().time_left = 0;
  }
  // A new list and fresh counts, for the next case of a table.
  void Fresh() {
    // Clears what the table cases change: the task list, the notices, the two counters, side 0's
    // lives and the clock. Play states, typing statistics and side 1's lives carry over.
    KillTaskList(list_);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    ResetBonusDisplays();
    g_appeared = g_taken = 0;
    GetSideRecord(0).lives = 3;
    GetPlayClock().time_left = 0;
  }
  void TearDown() override {
    SetPlayEventCounter({});
    for (int side = 0; side < 2; ++side) SetSidePlayState(side, 9);
    PutListTest::TearDown();
    ResetBonusDisplays();
  }

  // Makes the item of `drop` at `at` as a broken prop would, in this frame.
  void Drop(const BonusItemDrop& drop, const Vec3& at = {0.0f, 0.0f, -20.0f}) {
    Matrix4 prop = kIdentityMatrix;
    prop.m[3][0] = at.x;
    prop.m[3][1] = at.y;
    prop.m[3][2] = at.z;
    // Captures by value, because the call runs in a later frame, when `drop` and `prop` are gone.
    RunAsTask([drop, prop] { SpawnBonusItem(drop, prop); });
  }
  void RunAsTask(std::function<void()> call) {
    CreateTask<CallOnceTask>(list_, list_->prev, nullptr, std::move(call));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameAt(0.0f);
  }
  template <class T>
  T* Find() const {
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      // Nodes that are not live are skipped before the cast. The match is the first in list order,
      // so asking for a base class finds whatever item comes first.
      if (node->tag != kLiveTaskTag) continue;
      if (auto* task = dynamic_cast<T*>(ClassTaskOf(node))) return task;
    }
    return nullptr;
  }
  std::vector<std::pair<int, int>> Notices(int side) const {
    std::vector<std::pair<int, int>> out;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      auto* notice = dynamic_cast<BonusDispTask*>(ClassTaskOf(node));
      if (notice != nullptr && node->tag == kLiveTaskTag && notice->side == side)
        out.emplace_back(notice->kind, notice->value);
    }
    // Sorted by kind and then value, so expected lists have to be written in that order and do not
    // depend on which notice was made first.
    std::sort(out.begin(), out.end());
    return out;
  }
};

// `seconds` is paid as 60 frames each, so 7 seconds leave time_left at 420. The taking happens
// without any hit, and the collectible counts as taken although it shows no notice.
TEST_F(BonusItemTest, ItemsForEverySideInPlayAreTakenAtOnceAndPayTheirReward) {
  struct Case {
    const char* what;
    BonusItemDrop drop;
    int lives_added;
    int seconds;
    std::vector<std::pair<int, int>> notices;
  };
  const Case cases[] = {
      {"1UP", {BonusItemClass::kOneUp, 0}, 1, 0, {{kBonusDispLives, 1}}},
      {"7 seconds", {BonusItemClass::kOneUp, 1}, 0, 7, {{kBonusDispSeconds, 7}, {kBonusDispPoints, 100}}},
      {"15 seconds", {BonusItemClass::kOneUp, 2}, 0, 15, {{kBonusDispSeconds, 15}, {kBonusDispPoints, 250}}},
      {"25 seconds", {BonusItemClass::kOneUp, 3}, 0, 25, {{kBonusDispSeconds, 25}, {kBonusDispPoints, 500}}},
      {"gold coin", {BonusItemClass::kMoveCoin, 0}, 0, 0, {{kBonusDispPoints, 300}}},
      {"silver coin", {BonusItemClass::kMoveCoin, 1}, 0, 0, {{kBonusDispPoints, 200}}},
      {"collectible", {BonusItemClass::kKwal, 21}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    SetSidePlayState(0, kPlayingSideState);
    Drop(c.drop);
    Frames(2);
    const CBonusItemBase* item = Find<CBonusItemBase>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->taken, 1);
    EXPECT_EQ(item->taker_side, 0);
    EXPECT_EQ(GetSideRecord(0).lives, 3 + c.lives_added);
    EXPECT_EQ(GetPlayClock().time_left, c.seconds * 60);
    EXPECT_EQ(Notices(0), c.notices);
    EXPECT_TRUE(Notices(1).empty()) << "side 1 is not in play";
    EXPECT_EQ(g_appeared, 1);
    EXPECT_EQ(g_taken, 1);
  }
}

// Starts from the item type, so it covers the step from a type to a drop (7 to the crystal coin)
// that Drop leaves out by taking the drop directly.
TEST_F(BonusItemTest, ABrokenPropsDropMakesItsItem) {
  Matrix4 prop = kIdentityMatrix;
  prop.m[3][2] = -20.0f;
  RunAsTask([prop] { DropBonusItem(7, prop); });
  Frames(1);
  const CCrystalCoinItem* coin = Find<CCrystalCoinItem>();
  ASSERT_NE(coin, nullptr) << "the crystal coin of item type 7";
  EXPECT_FLOAT_EQ(coin->position.z, -20.0f);
  EXPECT_FLOAT_EQ(coin->position.y, 2.0f) << "raised by 2";
}

TEST_F(BonusItemTest, WithBothSidesInPlayA1UpGivesEachSideWhatItHasRoomFor) {
  SetSidePlayState(0, kPlayingSideState);
  SetSidePlayState(1, kPlayingSideState);
  // 9 is the cap, so side 1 gains nothing and still gets a notice, with the value 0.
  GetSideRecord(1).lives = 9;
  Drop({BonusItemClass::kOneUp, 0});
  Frames(2);
  EXPECT_EQ(GetSideRecord(0).lives, 4);
  EXPECT_EQ(GetSideRecord(1).lives, 9);
  EXPECT_EQ(Notices(0), (std::vector<std::pair<int, int>>{{kBonusDispLives, 1}}));
  EXPECT_EQ(Notices(1), (std::vector<std::pair<int, int>>{{kBonusDispLives, 0}})) << "0 at the cap";
  EXPECT_EQ(g_taken, 1) << "only side 0's taking counts";
}

TEST_F(BonusItemTest, AnItemNobodyTakesBlinksItsLast90FramesAndGoesAfterItsLifetime) {
  struct Case {
    const char* what;
    BonusItemDrop drop;
    int lifetime;
  };
  const Case cases[] = {
      {"1UP", {BonusItemClass::kOneUp, 0}, 300},
      {"crystal coin", {BonusItemClass::kCrystalCoin, 0}, 900},
      {"zombie doll", {BonusItemClass::kZombie, 0}, 720},
      {"magician", {BonusItemClass::kMagician, 0}, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Drop(c.drop);
    Frames(1);
    CBonusItemBase* item = Find<CBonusItemBase>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->lifetime, c.lifetime);
    // For a lifetime of 300 the frames run 1 + 209 = 210 without blinking, 211 blinking, 241 after
    // the count of hidden frames, 300 still present and 302 gone.
    Frames(c.lifetime - 91);
    EXPECT_EQ(item->blinking, 0);
    Frames(1);
    EXPECT_EQ(item->blinking, 1);
    int hidden = 0;
    for (int frame = 0; frame < 30; ++frame) {
      Frames(1);
      if (!item->BlinkVisible()) ++hidden;
    }
    // The bounds only ask that the item is both hidden and shown for part of the 30 frames,
    // without fixing the pattern.
    EXPECT_GT(hidden, 5);
    EXPECT_LT(hidden, 25);
    Frames(59);
    EXPECT_NE(Find<CBonusItemBase>(), nullptr) << "still there at its lifetime";
    Frames(2);
    EXPECT_EQ(Find<CBonusItemBase>(), nullptr);
    EXPECT_EQ(g_appeared, 1);
    EXPECT_EQ(g_taken, 0);
  }
}

TEST_F(BonusItemTest, TheCrystalCoinTakes15HitsEachWithANewWordAnd100Points) {
  Drop({BonusItemClass::kCrystalCoin, 0});
  Frames(1);
  auto* coin = Find<CCrystalCoinItem>();
  ASSERT_NE(coin, nullptr);
  for (int hit = 1; hit <= 15; ++hit) {
    // Takes the place of a real collision: the flag is raised by hand before every frame, one
    // frame per hit. Side 1 is paid although it is not in play.
    coin->ColliObjTask::flags |= kColliHitBySide1;
    Frames(1);
    EXPECT_EQ(coin->hit_count, hit);
    EXPECT_EQ(coin->taken, hit == 15 ? 1 : 0);
  }
  EXPECT_EQ(GetPlayerTypingStats(1).score, 14u * 100u) << "the last hit goes to the collection instead";
  EXPECT_EQ(GetBonusDispSide(1).repeat_counter, 15) << "one notice counts every hit";
  EXPECT_EQ(Notices(1).size(), 1u);
  // Every hit counts as a taking here, so one coin adds 15 where the 1UP or the magician adds 1.
  EXPECT_EQ(g_taken, 15);
}

TEST_F(BonusItemTest, TheMagicianAndTheFrogGoAtTheFirstHit) {
  struct Case {
    BonusItemDrop drop;
    int points;
  };
  for (const Case& c : {Case{{BonusItemClass::kMagician, 0}, 2000}, Case{{BonusItemClass::kFrog, 0}, 1000}}) {
    Fresh();
    Drop(c.drop);
    Frames(20);
    CBonusItemBase* item = Find<CBonusItemBase>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->taken, 0);
    item->ColliObjTask::flags |= kColliHitBySide0;
    Frames(1);
    EXPECT_EQ(item->taken, 1);
    EXPECT_EQ(Notices(0), (std::vector<std::pair<int, int>>{{kBonusDispPoints, c.points}}));
    EXPECT_EQ(g_taken, 1);
  }
}

// The doll covers 60 in x and 80 in z, and is timed to arrive when age reaches lifetime. Falling
// and being taken are separate: hit 10 sets fallen, the doll goes on taking hits, and hit 15 sets
// taken and pays.
TEST_F(BonusItemTest, TheZombieDollReachesItsTargetAsItsLifeEndsAndFallsAtTheTenthHit) {
  const Vec3 start = {10.0f, 0.0f, -50.0f};
  const Vec3 target = {70.0f, 0.0f, 30.0f};
  const auto spawn = [start, target] { SpawnTask<CZombieItem>(start, target, 1.0f); };
  RunAsTask(spawn);
  Frames(1);
  auto* doll = Find<CZombieItem>();
  ASSERT_NE(doll, nullptr);
  while (doll->age < doll->lifetime) Frames(1);
  EXPECT_NEAR(doll->position.x, target.x, 0.05f);
  EXPECT_NEAR(doll->position.z, target.z, 0.05f);

  Fresh();
  RunAsTask(spawn);
  Frames(1);
  doll = Find<CZombieItem>();
  ASSERT_NE(doll, nullptr);
  for (int hit = 1; hit <= 15; ++hit) {
    doll->ColliObjTask::flags |= kColliHitBySide0;
    Frames(1);
    EXPECT_EQ(doll->fallen, hit >= 10 ? 1 : 0) << hit;
    EXPECT_EQ(Notices(0).empty(), hit < 15) << "3000 points only at the end: " << hit;
  }
  EXPECT_EQ(doll->taken, 1);
  EXPECT_EQ(Notices(0), (std::vector<std::pair<int, int>>{{kBonusDispPoints, 3000}}));
}

// An FCV block of nine tracks: position x and z with keys, the rest empty
// but rotation y with one key of 90 degrees.
std::vector<float> CoinPathBlock() {
  // Nine key counts come first, one per track, then the keys in track order with five floats each:
  // 9 + 5 * 5 = 34 floats. The counts have to agree with the rows below, 2 + 2 + 1.
  std::vector<float> block = {2, 0, 2, 0, 1, 0, 0, 0, 0};
  // frame, parameter, in-tangent, out-tangent, value
  const float keys[][5] = {
      {0, 0, 0, 0, 0},  {60, 60, 0, 0, 12},  // x: 0 to 12 over a second
      {0, 0, 0, 0, 4},  {60, 60, 0, 0, -6},  // z: 4 to -6
      {0, 0, 0, 0, 90},                      // rotation y
  };
  for (const auto& key : keys) block.insert(block.end(), key, key + 5);
  return block;
}

// A coin has two numbers, the model it draws and the path it flies along, and the path numbers 576
// and 577 are also model ids. Loading the path's number as a model has to give effect_576, not the
// coin, or the two have been mixed up.
TEST_F(BonusItemTest, EachCoinDrawsItsOwnCoinModelAndItsPathsNumberStaysAFlipBookFrame) {
  const struct {
    int type;
    std::int16_t model;
    std::int32_t path;
    const char* name;
  } kCases[] = {{0, kGoldCoinModel, 576, "gold_coin"}, {1, kSilverCoinModel, 577, "silver_coin"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    Fresh();
    Drop({BonusItemClass::kMoveCoin, c.type}, {0.0f, 0.0f, -20.0f});
    Frames(1);
    auto* coin = Find<CMoveCoinItem>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->model, c.model) << "not a frame of the damage flip-book";
    // Drawn, the coin loaded its bank: the slot holds the coin's picture,
    // and the path's number as a model id keeps the flip-book's frame.
    const ModelSlot* slot = GetModelSlot(coin->model);
    ASSERT_NE(slot->model, nullptr);
    ASSERT_NE(slot->model->name, nullptr);
    EXPECT_STREQ(slot->model->name, c.name);
    LoadModelBankAndWait(c.path);
    const ModelSlot* frame = GetModelSlot(c.path);
    ASSERT_NE(frame->model, nullptr);
    ASSERT_NE(frame->model->name, nullptr);
    EXPECT_EQ(std::string(frame->model->name), "effect_" + std::to_string(c.path));
  }
}

TEST_F(BonusItemTest, TheMovingCoinFollowsItsKeysFromThePropsTransform) {
  const std::vector<float> block = CoinPathBlock();
  Drop({BonusItemClass::kMoveCoin, 0}, {100.0f, 5.0f, -30.0f});
  Frames(1);
  auto* coin = Find<CMoveCoinItem>();
  ASSERT_NE(coin, nullptr);
  // The same block is given to the coin as its path and parsed into `expected` for the reference
  // positions. Keyed values are offsets from the prop's place: at the last key x is 100 + 12 = 112
  // and z is -30 - 6 = -36.
  ASSERT_TRUE(coin->SetPath(block));
  FcvTracks expected;
  ASSERT_TRUE(SetupFcvTracks(block, &expected));
  // The loop runs past the last key at 60, so ten frames check that the coin holds its final
  // position.
  for (int frame = 1; frame <= 70; ++frame) {
    Frames(1);
    const FcvVec3 keyed = EvalVecTrack(&expected.position, static_cast<float>(frame));
    EXPECT_NEAR(coin->position.x, 100.0f + keyed.x, 1e-4f) << frame;
    EXPECT_NEAR(coin->position.y, 5.0f, 1e-4f) << frame;
    EXPECT_NEAR(coin->position.z, -30.0f + keyed.z, 1e-4f) << frame;
  }
  EXPECT_NEAR(coin->position.x, 112.0f, 1e-4f) << "after the last key, the last key's value";
  // A full turn is 0x10000, so the 90 degree key is 0x10000 / 4 = 0x4000.
  EXPECT_EQ(coin->angle_y, 0x4000);
}

}  // namespace
}  // namespace kwal::testing
