// The breakable props: each prop's break and drop when a side shoots it, a
// hit no serving side made, a prop without a word, the sack's guard
// between puffs, refused records, a container ending on its last box, and
// the bonus boxes typed and missed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/task_heap.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/play_kind.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "world/breakables/bonus_item_drop.h"
#include "world/breakables/bonus_kibako.h"
#include "world/breakables/kd_container.h"
#include "world/breakables/komono_props.h"
#include "world/breakables/komono_services.h"
#include "world/components/component_tree.h"
#include "world/props/broken_prop_puts.h"
#include "world/put_body_fixture.h"

namespace kwal::testing {
namespace {

std::vector<BonusItemDrop> g_drops;

void RecordDrop(const BonusItemDrop& drop, const Vec3&) { g_drops.push_back(drop); }

// Runs a call as the running task, so what it spawns joins the list.
class CallOnceTask : public virtual SystemTask2 {
 public:
  explicit CallOnceTask(std::function<void()> call) : call_(std::move(call)) {
    AddState(this, &CallOnceTask::Run, 0, "&CallOnceTask::Run", this);
  }
  void Run() {
    call_();
    KillSelf();
  }

 private:
  std::function<void()> call_;
};

BodyWords KomonoBody(std::int32_t kind, std::uint16_t item, std::uint16_t second_item,
                     float end_time = 500.0f) {
  BodyWords w;
  // Behind the camera (which looks down -z from the origin): no word box.
  w.I(kind).F(0.0f).F(0.0f).F(50.0f).F(1.0f).F(1.0f).F(1.0f).H(0).H(0).H(0).H(0);
  // The first item serves play kind 0 and the second play kind 1: in the shooting test, 1 gives
  // kOneUp and 7 gives kCrystalCoin.
  w.H(item).H(second_item).Point(1, end_time);
  return w;
}

// Swaps the drop maker for the recorder and sets the play kind and both sides' hit counts to 0
// before each test, because they are global and tests here change them.
class BreakablePropTest : public PutListTest {
 protected:
  void SetUp() override {
    PutListTest::SetUp();
    g_drops.clear();
    SetBonusItemMaker(&RecordDrop);
    SetPlayKind(0);
    GetSideRecord(0).hits_this_frame = 0;
    GetSideRecord(1).hits_this_frame = 0;
  }
  void TearDown() override {
    SetBonusItemMaker(nullptr);
    KillComponentRoot();
    PutListTest::TearDown();
  }

  template <class T>
  T* Count(int* count) {
    T* last = nullptr;
    *count = 0;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      // The cast below needs a live object, so nodes without the live tag are passed over first.
      if (node->tag != kLiveTaskTag) continue;
      // The cast accepts derived classes too, so counting TPutTask counts puts of whatever kind.
      if (auto* task = dynamic_cast<T*>(ClassTaskOf(node))) {
        ++*count;
        last = task;
      }
    }
    return last;
  }
  template <class T>
  int CountOf() {
    int count = 0;
    Count<T>(&count);
    return count;
  }
  // The list emptied: its head goes with its tasks.
  void FreshList() {
    KillTaskList(list_);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  // Only queues the call at the tail of the ring. It runs in the next frame, so what it captures
  // by reference must live until then.
  void RunAsTask(std::function<void()> call) {
    CreateTask<CallOnceTask>(list_, list_->prev, nullptr, std::move(call));
  }
};

// Takes each prop through three frames: untouched at 0, shot before 1, gone at 2. The effects and
// the drop must appear in the frame that sees the hit, and the drop must not be made again when
// the prop leaves.
TEST_F(BreakablePropTest, EachPropBreaksWhenShotPlaysItsEffectsAndDropsItsItem) {
  struct Case {
    std::int32_t kind;
    std::int32_t play_kind;
    int dynamics;
    int fcvs;
    BonusItemDrop drop;
  };
  // Every case carries the same items, 1 and 7, so the two rows of kind 7 differ in play kind
  // alone and show that it selects the item.
  const Case kCases[] = {
      {0, 0, 1, 1, {BonusItemClass::kOneUp, 0}},        // drum: animation and burst
      {3, 0, 1, 0, {BonusItemClass::kOneUp, 0}},        // cardboard box: no burst
      {7, 0, 1, 1, {BonusItemClass::kOneUp, 0}},        // tank
      {7, 1, 1, 1, {BonusItemClass::kCrystalCoin, 0}},  // the second kind of play drops +38
      {9, 0, 1, 0, {BonusItemClass::kOneUp, 0}},        // gas cylinders: one animation
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "prop kind " << c.kind << ", play kind " << c.play_kind);
    SetPlayKind(c.play_kind);
    g_drops.clear();
    GetSideRecord(1).hits_this_frame = 0;
    const KomonoRecord record(KomonoBody(c.kind, 1, 7).body());
    std::uint32_t* flags = nullptr;
    SystemTask* prop = nullptr;
    // Kind 9 has several collision entries where the others have one. Marking entry 2 alone must
    // be enough to break it.
    if (c.kind == 9) {
      auto* bombe = CreateTask<TKomonoBombe>(list_, list_->prev, nullptr, record);
      flags = &bombe->colli[2].flags;
      prop = bombe;
    } else {
      auto* single = CreateTask<TKomonoStatic>(list_, list_->prev, nullptr, record);
      flags = &single->colli.flags;
      prop = single;
    }
    FrameAt(0.0f);
    EXPECT_EQ(CountOf<TBRK_DYN>(), 0);
    *flags |= kColliHitWaits | kColliHitBySide1;
    FrameAt(1.0f);
    EXPECT_EQ(GetSideRecord(1).hits_this_frame, 1) << "the shooting side is credited";
    EXPECT_EQ(CountOf<TBRK_DYN>(), c.dynamics);
    EXPECT_EQ(CountOf<TBRK_FCV>(), c.fcvs);
    ASSERT_EQ(g_drops.size(), 1u);
    EXPECT_EQ(g_drops[0], c.drop);
    EXPECT_TRUE(Alive(prop)) << "it goes on the frame after it breaks";
    FrameAt(2.0f);
    EXPECT_FALSE(Alive(prop));
    EXPECT_EQ(g_drops.size(), 1u);
    // Clears away effects still playing, or the next case would count them with its own.
    FreshList();
  }
}

TEST_F(BreakablePropTest, AHitNoServingSideMadeBreaksNothing) {
  auto* prop =
      CreateTask<TKomonoStatic>(list_, list_->prev, nullptr, KomonoRecord(KomonoBody(0, 1, 1).body()));
  prop->colli.flags |= kColliHitWaits;  // no side bit
  FrameAt(0.0f);
  FrameAt(1.0f);
  EXPECT_TRUE(Alive(prop));
  EXPECT_EQ(prop->broken, 0);
  EXPECT_TRUE(g_drops.empty());
}

TEST_F(BreakablePropTest, APropWithoutAnItemHasNoWordBoxAndStillBreaks) {
  // Built by hand because KomonoBody puts its prop behind the camera, where there is no word box
  // whatever the item. At z = -40, the missing item is the reason.
  BodyWords words;
  // In front of the camera and on screen, but with no item.
  words.I(3).F(0.0f).F(0.0f).F(-40.0f).F(1.0f).F(1.0f).F(1.0f).H(0).H(0).H(0).H(0).H(0).H(0).Point(1, 500.0f);
  auto* prop = CreateTask<TKomonoStatic>(list_, list_->prev, nullptr, KomonoRecord(words.body()));
  FrameAt(0.0f);
  EXPECT_EQ(prop->colli.word_box_id, -1);
  EXPECT_EQ(prop->box_placed, 0);
  prop->colli.flags |= kColliHitWaits | kColliHitBySide0;
  FrameAt(1.0f);
  EXPECT_EQ(prop->broken, 1);
  EXPECT_TRUE(g_drops.empty()) << "item type 0 drops nothing";
}

// The sack counts the frames since its last puff and ignores a hit that comes too soon. Both its
// items are 1, so the empty drop list shows that it takes no notice of them.
TEST_F(BreakablePropTest, TheSackPuffsAtMostEveryFortyFramesAndIsNeverDestroyed) {
  auto* sack =
      CreateTask<TKomonoHukuro>(list_, list_->prev, nullptr, KomonoRecord(KomonoBody(10, 1, 1).body()));
  float t = 0.0f;
  // Runs one frame more than the gap: for a gap of 40 the loop goes from 0 to 40 and the counter
  // ends at 41.
  for (int frame = 0; frame <= kHukuroPuffGap; ++frame) FrameAt(t++);
  EXPECT_EQ(sack->frames, kHukuroPuffGap + 1);
  sack->colli.flags |= kColliHitWaits | kColliHitBySide0;
  FrameAt(t++);
  EXPECT_EQ(CountOf<TBRK_FCV>(), 1) << "a puff";
  EXPECT_EQ(sack->frames, 0);
  EXPECT_EQ(sack->colli.flags & kColliHitWaits, 0u);
  for (int frame = 0; frame < 10; ++frame) FrameAt(t++);
  sack->colli.flags |= kColliHitWaits | kColliHitBySide0;
  const int puffs = CountOf<TBRK_FCV>();
  FrameAt(t++);
  EXPECT_EQ(CountOf<TBRK_FCV>(), puffs) << "hit again within 40 frames: no puff";
  EXPECT_TRUE(Alive(sack));
  EXPECT_TRUE(g_drops.empty());
}

// Nothing is shot here. Both records end at time 3, and reaching exactly that time is enough to
// remove the prop and the sack.
TEST_F(BreakablePropTest, PropsGoAtTheirEndPoint) {
  auto* prop =
      CreateTask<TKomonoStatic>(list_, list_->prev, nullptr, KomonoRecord(KomonoBody(4, 0, 0, 3.0f).body()));
  auto* sack =
      CreateTask<TKomonoHukuro>(list_, list_->prev, nullptr, KomonoRecord(KomonoBody(10, 0, 0, 3.0f).body()));
  FrameAt(1.0f);
  EXPECT_TRUE(Alive(prop));
  FrameAt(3.0f);
  EXPECT_FALSE(Alive(prop));
  EXPECT_FALSE(Alive(sack));
}

TEST_F(BreakablePropTest, RecordsThePropTableCannotServeCreateNothing) {
  struct Case {
    BodyWords words;
    const char* what;
  };
  BodyWords short_body;
  short_body.I(0).F(1.0f);
  const Case kCases[] = {
      {KomonoBody(8, 1, 1), "prop kind 8 has no row"},
      {KomonoBody(11, 1, 1), "prop kind 11"},
      {KomonoBody(-1, 1, 1), "a negative prop kind"},
      {short_body, "a body shorter than 48 bytes"},
  };
  for (const Case& c : kCases) {
    RunAsTask([&] { PutKomono(c.words.body()); });
    FrameAt(0.0f);
    EXPECT_EQ(CountOf<TPutTask>(), 0) << c.what;
  }
  // The counter-check: without it, a queued call that never ran would pass all the cases above.
  RunAsTask([] { PutKomono(KomonoBody(5, 0, 0).body()); });
  FrameAt(0.0f);
  EXPECT_EQ(CountOf<TKomonoStatic>(), 1) << "a good record still places its prop";
}

// Both screen axes are scaled by the width: a point 3.75 above the centre
// at depth 10 is on the top row.
TEST(PropScreenTest, ThePointIsOnScreenInFrontOfTheCameraInsideBothAxes) {
  struct Case {
    Vec3 view;
    bool on;
  };
  // At depth 10 the screen reaches 5 to each side and 3.75 up and down. Each axis includes one
  // edge and leaves out the other: x = -5 is on and 5 is off, y = 3.75 is on and -3.75 is off.
  // Depth 0 is refused as well as points behind the camera, since a projection divides by the
  // depth.
  const Case kCases[] = {
      {{0.0f, 0.0f, -10.0f}, true},   {{4.99f, 0.0f, -10.0f}, true},   {{5.0f, 0.0f, -10.0f}, false},
      {{-5.0f, 0.0f, -10.0f}, true},  {{0.0f, 3.75f, -10.0f}, true},   {{0.0f, 3.76f, -10.0f}, false},
      {{0.0f, -3.74f, -10.0f}, true}, {{0.0f, -3.75f, -10.0f}, false}, {{0.0f, 0.0f, 10.0f}, false},
      {{0.0f, 0.0f, 0.0f}, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsOnPropScreen(c.view), c.on) << c.view.x << ", " << c.view.y << ", " << c.view.z;
  }
}

// The count is written apart from the boxes, so a test can claim more than it supplies. The head
// takes 12 bytes and each box 40: two boxes make 92, while a count of 3 would need 132.
BodyWords ContainerBody(std::int32_t count, const std::vector<std::int32_t>& kinds) {
  BodyWords w;
  w.I(count).Point(1, 500.0f);
  float x = 0.0f;
  for (const std::int32_t kind : kinds) {
    w.I(kind).F(x).F(5.0f).F(50.0f).F(1.0f).F(1.0f).F(1.0f).H(0).H(0).H(0).H(0).H(0).H(9);
    x += 20.0f;
  }
  return w;
}

class KDContainerTest : public BreakablePropTest {
 protected:
  void SetUp() override {
    BreakablePropTest::SetUp();
    CreateComponentRoot(list_);
  }
  // Gives null without a root as well as for no container or several, so a non-null answer also
  // proves that there is exactly one.
  CKDContainer* OnlyContainer() {
    CKDRoot* kd = GetKDRoot();
    if (kd == nullptr || kd->containers().count() != 1) return nullptr;
    return static_cast<CKDContainer*>(static_cast<IComponent*>(kd->containers().head()));
  }
};

// The first box goes at time 1, the second at 2 and the empty container at 3. A shot box leaves in
// the frame of its hit, where a single prop stays one frame longer.
TEST_F(KDContainerTest, ABoxShotBurstsIntoFragmentsAndTheContainerGoesAfterItsLastBox) {
  PutKDContainer(ContainerBody(2, {0, 2}).body());
  CKDContainer* container = OnlyContainer();
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->children().count(), 2);
  auto* first = static_cast<CKDObj*>(static_cast<IComponent*>(container->children().head()));
  EXPECT_EQ(first->model, 490);
  FrameAt(0.0f);
  first->colli.flags |= kColliHitWaits | kColliHitBySide0;
  FrameAt(1.0f);
  EXPECT_EQ(container->children().count(), 1);
  EXPECT_EQ(CountOf<TKomonoCube>(), 8) << "eight fragments";
  EXPECT_EQ(g_drops.size(), 0u) << "item type 0 in ordinary play";
  auto* last = static_cast<CKDObj*>(static_cast<IComponent*>(container->children().head()));
  EXPECT_EQ(last->model, 407);
  // Changed between the two shots: both boxes carry items 0 and 9, so the first drops nothing and
  // the second drops by its item 9.
  SetPlayKind(1);
  last->colli.flags |= kColliHitWaits | kColliHitBySide0;
  FrameAt(2.0f);
  ASSERT_EQ(g_drops.size(), 1u);
  EXPECT_EQ(g_drops[0], (BonusItemDrop{BonusItemClass::kFrog, 0}));
  ASSERT_EQ(OnlyContainer(), container) << "it goes on its next Ctrl";
  EXPECT_EQ(container->children().count(), 0);
  FrameAt(3.0f);
  EXPECT_EQ(GetKDRoot()->containers().count(), 0);
}

TEST_F(KDContainerTest, ACountBeyondTheRecordCreatesNothingAndAnUnknownBoxIsLeftOut) {
  PutKDContainer(ContainerBody(3, {0, 1}).body());
  EXPECT_EQ(GetKDRoot()->containers().count(), 0) << "three boxes in the room of two";
  PutKDContainer(ContainerBody(-1, {}).body());
  EXPECT_EQ(GetKDRoot()->containers().count(), 0);
  // Kind 7 is skipped by itself. The boxes of kinds 1 and 2 beside it are still made, which leaves
  // two of three.
  PutKDContainer(ContainerBody(3, {1, 7, 2}).body());
  CKDContainer* container = OnlyContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->children().count(), 2);
}

TEST_F(KDContainerTest, ABoxTouchedByASphereIsNudgedAndTheRootAnswersNoHit) {
  PutKDContainer(ContainerBody(1, {0}).body());
  CKDContainer* container = OnlyContainer();
  ASSERT_NE(container, nullptr);
  auto* box = static_cast<CKDObj*>(static_cast<IComponent*>(container->children().head()));
  const Vec4 centre = box->body.centre;
  EXPECT_EQ(box->HitTest(centre.x + 20.0f, centre.y, centre.z, 1.0f), 0);
  EXPECT_EQ(box->body.velocity[0].x, 0.0f);
  EXPECT_EQ(box->HitTest(centre.x + 6.0f, centre.y, centre.z, 1.0f), 1);
  for (const Vec4& v : box->body.velocity) {
    EXPECT_GE(v.x, 0.0f);
    EXPECT_LT(v.x, 0.2f);
  }
  // Even a sphere at the box's own centre gets 0 from the root, so a touch has to be asked of the
  // box.
  EXPECT_EQ(GetKDRoot()->HitTest(centre.x, centre.y, centre.z, 1.0f), 0);
}

TEST_F(KDContainerTest, TheContainerGoesWithItsBoxesAtItsEndPoint) {
  BodyWords w = ContainerBody(1, {1});
  PutKDContainer(w.body());
  ASSERT_NE(OnlyContainer(), nullptr);
  FrameAt(499.5f);
  EXPECT_NE(OnlyContainer(), nullptr);
  FrameAt(500.0f);
  EXPECT_EQ(GetKDRoot()->containers().count(), 0);
}

// Puts the camera on the boxes' path and clears the global route bytes before and after each test,
// because one test marks a route as missing.
class BonusBoxTest : public BreakablePropTest {
 protected:
  void SetUp() override {
    BreakablePropTest::SetUp();
    camera = {kBonusBoxPath, 370.0f, 1.0f};
    for (std::uint8_t& route : GetStagePlayGlobals().route_bytes) route = 0;
  }
  void TearDown() override {
    for (std::uint8_t& route : GetStagePlayGlobals().route_bytes) route = 0;
    BreakablePropTest::TearDown();
  }
  void PathFrame(float time) {
    camera.path_id = kBonusBoxPath;
    FrameAt(time);
  }
};

// The box moves on by one state a frame: waiting at 375, target at 376, broken at 377, gone at
// 378. Unlike the props above, it drops its item in the frame it leaves, not in the frame it
// breaks.
TEST_F(BonusBoxTest, ATypedBoxBreaksAndDropsItsItem) {
  auto* box = CreateTask<TKomonoBonusKibako>(list_, list_->prev, nullptr, 1);
  PathFrame(375.0f);
  EXPECT_EQ(box->state, TKomonoBonusKibako::kWaiting);
  PathFrame(376.0f);
  EXPECT_EQ(box->state, TKomonoBonusKibako::kTarget);
  box->colli.flags |= kColliHitWaits | kColliHitBySide0;
  PathFrame(377.0f);
  EXPECT_EQ(box->state, TKomonoBonusKibako::kBroken);
  EXPECT_TRUE(g_drops.empty());
  PathFrame(378.0f);
  EXPECT_FALSE(Alive(box));
  EXPECT_EQ(CountOf<TBRK_DYN>(), 1);
  ASSERT_EQ(g_drops.size(), 1u);
  // Box 1's type 28: 70 % kind 22, else kind 21.
  EXPECT_EQ(g_drops[0].item, BonusItemClass::kKwal);
  EXPECT_TRUE(g_drops[0].value == 22 || g_drops[0].value == 21);
}

TEST_F(BonusBoxTest, BoxesNotTypedByTime390OrLeftByTheCameraVanishWithoutADrop) {
  auto* missed = CreateTask<TKomonoBonusKibako>(list_, list_->prev, nullptr, 0);
  PathFrame(376.0f);
  PathFrame(389.0f);
  EXPECT_TRUE(Alive(missed));
  PathFrame(390.0f);
  EXPECT_FALSE(Alive(missed));

  auto* left = CreateTask<TKomonoBonusKibako>(list_, list_->prev, nullptr, 3);
  PathFrame(376.0f);
  PathFrame(380.0f);
  EXPECT_TRUE(Alive(left));
  // Calls FrameAt directly, since PathFrame would put the path back. Time 0 is well short of 390,
  // so the change of path is what removes the box.
  camera.path_id = 151;
  FrameAt(0.0f);
  EXPECT_FALSE(Alive(left));
  EXPECT_TRUE(g_drops.empty());
}

TEST_F(BonusBoxTest, TheWaitSetsItemFlagZeroAfter360FramesAndAMissingRouteSkipsTheBoxes) {
  GetEventItemFlags()[0] = 0;
  RunAsTask([] { PutBonusKibako(PutBody()); });
  PathFrame(370.0f);
  EXPECT_EQ(CountOf<TKomonoBonusKibako>(), 7);
  EXPECT_EQ(CountOf<TWait360>(), 1);
  PathFrame(376.0f);
  // The frame at 376 and the 358 of this loop make 359 for a wait of 360, so the flag is still 0
  // and the frame at 378 completes it. The frame at 370 does not count.
  for (int frame = 1; frame < kBonusWaitFrames - 1; ++frame) PathFrame(377.0f + 0.001f * frame);
  EXPECT_EQ(GetEventItemFlags()[0], 0);
  PathFrame(378.0f);
  EXPECT_EQ(GetEventItemFlags()[0], 1);
  EXPECT_EQ(CountOf<TWait360>(), 0);

  FreshList();
  GetEventItemFlags()[0] = 0;
  SetPlayKind(1);
  RunAsTask([] { PutBonusKibako(PutBody()); });
  PathFrame(370.0f);
  EXPECT_EQ(CountOf<TKomonoBonusKibako>(), 3) << "the second kind of play has boxes 7 to 9";

  FreshList();
  // Play kind 1 is still set here. With the route marked missing no box is created, and the flag,
  // cleared above, is set without the 360 frames of waiting.
  GetStagePlayGlobals().route_bytes[4] = 0xFF;
  RunAsTask([] { PutBonusKibako(PutBody()); });
  PathFrame(370.0f);
  EXPECT_EQ(CountOf<TPutTask>(), 0);
  EXPECT_EQ(GetEventItemFlags()[0], 1);
}

}  // namespace
}  // namespace kwal::testing
