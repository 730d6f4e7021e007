// The FCV effect player over the demo effect data: set-up from the table
// (a missing bank loaded on the way, bad part rows left out), flip-books,
// one-shot and loop ends, the scale cull, followers, and the tasks that
// drive effects: their ends, their tickets and their flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/loading/pack_loaders.h"
#include "app/models/model_data_fixture.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "render3d/draw_list.h"
#include "stage/time_slow.h"
#include "support/temp_folder.h"
#include "world/damaged_fcv_fixture.h"
#include "world/effects/effect_master.h"
#include "world/effects/fcv_data.h"
#include "world/effects/fcv_eff_class.h"
#include "world/effects/fcv_eff_task.h"
#include "world/effects/fcv_effect_table.h"

namespace kwal::testing {
namespace {

// Each test starts with a task ring that holds the effect master alone, so a live count of 1 means
// that no effect task is left. Warnings and errors logged during a test gather in warnings_, where
// tests can count them.
class FcvEffectTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    // Without this a bank loaded by an earlier test would still be in, and the test of loading on
    // set-up could not start from a missing one.
    ResetFcvBankLoader();
    ResetTimeSlow();
    ClearGameStateStack();
    // The step of an effect is divided by TimeScale, so at 1 a frame at speed 1 adds exactly 1 to
    // its time. The frame counts expected below rest on that.
    TimeScale = 1.0f;
    FrameRate = 60;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    // The head is a node of the ring that carries no task: walks begin at list_->next and stop on
    // coming back to list_.
    TaskListHeadInit(list_, nullptr);
    CreateEffectPutCtrlMasterIn(list_);
    platform::SetLogSink([this](platform::LogLevel level, std::string_view message) {
      if (level >= platform::LogLevel::kWarning) warnings_.emplace_back(message);
    });
  }
  void TearDown() override {
    // The sink holds this fixture's address, so it is taken out before anything else is torn down.
    platform::SetLogSink({});
    if (HasFailure()) {
      for (const std::string& warning : warnings_) std::printf("reported: %s\n", warning.c_str());
    }
    // The tasks go while the banks are still loaded, since the effects they hold were set up from
    // them.
    KillTaskList(list_);
    KzResetDrawList();
    ResetFcvBankLoader();
    ModelDataTest::TearDown();
  }
  // Counts by tag and not by node, so a node still linked but no longer tagged live is left out.
  // The master counts as one.
  int LiveTasks() const {
    int count = 0;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next)
      count += node->tag == kLiveTaskTag;
    return count;
  }
  // Frames until only the master is left (at most `limit`); the frames run.
  int RunUntilAlone(int limit) {
    // The count is tested before each run, so the result is the number of frames really run, and 0
    // if the master was alone already. A result equal to the limit can also mean that something is
    // still alive.
    int frames = 0;
    while (LiveTasks() > 1 && frames < limit) {
      RunTaskList(list_);
      ++frames;
    }
    return frames;
  }

  SYSTEM_TASK* list_ = nullptr;
  std::vector<std::string> warnings_;
};

TEST_F(FcvEffectTest, AnEffectWhoseBankIsMissingLoadsItOnSetUp) {
  const FcvEffectRow& row = *GetFcvEffectRow(15);
  // The premise is asserted first: with the bank already in, the same check after the constructor
  // would prove nothing.
  ASSERT_FALSE(IsPackStateLoaded(FcvPackLoader().BankState(row.bank)));
  fcvEffClass spark(15);
  EXPECT_TRUE(IsPackStateLoaded(FcvPackLoader().BankState(row.bank)));
  ASSERT_EQ(spark.part_count, 20);
  for (const FcvPartState& part : spark.parts) EXPECT_TRUE(part.usable);
  EXPECT_EQ(spark.time, 0.0f);
  EXPECT_EQ(spark.end_time, 55.0f);
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST(FcvEffectTableTest, TheRowsTheGameNamesHoldTheirBanksPartsAndTimes) {
  struct Case {
    std::int32_t effect, bank, parts, start, end;
  };
  // The last row begins at 335, which shows that an effect's start time need not be 0.
  const Case kCases[] = {{0, 1, 31, 0, 60}, {15, 1, 20, 0, 55}, {37, 7, 22, 0, 359},    {41, 7, 4, 0, 84},
                         {42, 7, 4, 0, 84}, {44, 7, 31, 0, 59}, {51, 10, 101, 335, 409}};
  for (const Case& c : kCases) {
    const FcvEffectRow* row = GetFcvEffectRow(c.effect);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->bank, c.bank) << c.effect;
    EXPECT_EQ(row->part_count, c.parts) << c.effect;
    EXPECT_EQ(row->start_time, static_cast<std::uint32_t>(c.start)) << c.effect;
    EXPECT_EQ(row->end_time, static_cast<std::uint32_t>(c.end)) << c.effect;
  }
  // Models 502 to 561 are a run of 60, the one that the flip-book tests below work with.
  EXPECT_EQ(GetFcvEffectRow(0)->parts[0].first_model, 502);
  EXPECT_EQ(GetFcvEffectRow(0)->parts[0].last_model, 561);
  // An id outside the table gives null, not a row, so a caller has to check an id it is not sure
  // of before using the result.
  EXPECT_EQ(GetFcvEffectRow(-1), nullptr);
  EXPECT_EQ(GetFcvEffectRow(89), nullptr);
  // Every shipped part checks out.
  for (std::int32_t effect = 0; effect < kFcvEffectCount; ++effect) {
    const FcvEffectRow& row = *GetFcvEffectRow(effect);
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(row.parts.size()); ++j) {
      // Null is the answer for a good row; a bad one gives something that is not null.
      EXPECT_EQ(CheckFcvPartRow(row, j), nullptr) << "effect " << effect << " part " << j;
    }
  }
}

TEST(FcvEffectTableTest, BadPartRowsAreFound) {
  constexpr std::uint32_t kFlags = kFcvFacesCamera | kFcvTransparent;
  // A positive extra is a second track. A negative one names the leader as -1 minus its index: -1
  // is part 0 and -2 is part 1, whichever part the row itself is.
  const auto part = [](std::int16_t track, std::int16_t extra) {
    return FcvPartRow{track, extra, 0, 10, 330, 330, 0, 0.0f, 1, kFlags};
  };
  struct Case {
    const char* what;
    std::vector<FcvPartRow> parts;
    std::int32_t checked;
    bool bad;
  };
  // Only the part at index checked is judged; the others are there to be followed. In the last
  // case part 2 has extra -2, so it names part 1, which itself follows part 0, and chains are
  // refused.
  const std::vector<Case> kCases = {
      {"a block of the row's bank", {part(160, 180)}, 0, false},
      {"a track the archive does not hold", {part(0, 0)}, 0, true},
      {"a track beyond the archive", {part(5000, 0)}, 0, true},
      {"a track of another bank", {part(2039, 0)}, 0, true},
      {"colour of another bank", {part(160, 2043)}, 0, true},
      {"a follower of an earlier leader", {part(160, 0), part(161, -1)}, 1, false},
      {"a follower of itself", {part(160, -1)}, 0, true},
      {"a follower of a later part", {part(160, -2), part(161, 0)}, 0, true},
      {"a follower of a follower", {part(160, 0), part(161, -1), part(162, -2)}, 2, true},
  };
  for (const Case& c : kCases) {
    // The row belongs to bank 1, so tracks 160 to 162 and 180 pass while 2039 and 2043 count as
    // another bank's.
    const FcvEffectRow row{1, c.parts, static_cast<std::uint16_t>(c.parts.size()), 0, 10};
    EXPECT_EQ(CheckFcvPartRow(row, c.checked) != nullptr, c.bad) << c.what;
  }
}

TEST_F(FcvEffectTest, ABadPartIsLeftOutAndTheRestPlay) {
  // Part 1 has a track beyond the archive. Part 2 has extra -3, which names index 2, so it would
  // follow itself.
  const std::array<FcvPartRow, 3> parts = {{
      {160, 180, 0, 30, 308, 308, 0, 0.0f, 1, kFcvFacesCamera | kFcvTransparent},
      {5000, 0, 0, 30, 308, 308, 0, 0.0f, 1, kFcvFacesCamera},
      {161, -3, 0, 30, 308, 308, 0, 0.0f, 1, kFcvFacesCamera},
  }};
  const FcvEffectRow row{1, parts, 3, 0, 30};
  fcvEffClass effect;
  effect.Setup(15, row);
  // Bad parts keep their places and are still counted, so the indices that followers use stay
  // right; usable alone tells them apart.
  ASSERT_EQ(effect.part_count, 3);
  EXPECT_TRUE(effect.parts[0].usable);
  EXPECT_FALSE(effect.parts[1].usable);
  EXPECT_FALSE(effect.parts[2].usable);
  // One warning covers the whole effect, however many of its parts are bad.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("2 of its 3 parts"), std::string::npos) << warnings_[0];
  // Time 10 lies within the 0 to 30 of all three parts, so a part that is not drawn is missing for
  // its row and not for its time.
  effect.time = 10.0f;
  effect.Step();
  KzResetDrawList();
  effect.Draw();
  EXPECT_EQ(KzDrawListCount(), 1) << "only the good part is drawn";
}

TEST(FcvFlipBookTest, TheModelRunsFromItsOffsetAtItsSpeedAndWraps) {
  struct Case {
    std::int32_t offset;
    float speed;
    float time;
    std::int32_t model;
  };
  // The whole part of time times speed is added to the offset and wrapped at 60. Offset 7 at time
  // 55 gives 62, which wraps to 2 and model 504; time 61.5 counts as 61, which wraps to 1 and
  // model 503.
  const Case kCases[] = {
      {0, 1.0f, 0.0f, 502},  {0, 1.0f, 59.0f, 561}, {0, 1.0f, 60.0f, 502}, {0, 1.0f, 61.5f, 503},
      {7, 1.0f, 55.0f, 504}, {0, 0.5f, 10.0f, 507}, {0, 1.0f, 5.0f, 507},
  };
  for (const Case& c : kCases) {
    FcvPartState part;
    part.first_model = 502;
    part.last_model = 561;
    // The run counts both ends, 561 - 502 + 1 = 60. It is filled in by hand because this part does
    // not come from an effect's set-up.
    part.run_length = 60;
    part.flip_offset = c.offset;
    part.flip_speed = c.speed;
    EXPECT_EQ(FcvFlipBookModel(part, c.time), c.model) << c.offset << " " << c.speed << " " << c.time;
  }
}

TEST_F(FcvEffectTest, EveryFlipBookPartOfTheSlimeShowsItsOwnFrame) {
  fcvEffClass slime(0);
  slime.time = 10.0f;
  slime.Step();
  for (std::int32_t j = 0; j < slime.part_count; ++j) {
    // Each part starts 7 models after the one before, wrapped at 60. Part 9 has offset 63 % 60 =
    // 3, so at time 10 it shows 502 + 13 = 515.
    EXPECT_EQ(slime.parts[static_cast<std::size_t>(j)].model, 502 + (10 + j * 7 % 60) % 60) << "part " << j;
  }
}

TEST_F(FcvEffectTest, AOneShotHoldsAtItsEndAndALoopPassesItBeforeStartingAgain) {
  fcvEffClass effect(15);
  effect.time = 50.0f;
  // 50 + 4 = 54 falls short of the end at 55; the next step of 1 lands on it, and for a one shot
  // that is enough.
  EXPECT_FALSE(effect.AdvanceOnce(4.0f));
  EXPECT_TRUE(effect.AdvanceOnce(1.0f)) << "reaching the end exactly ends a one shot";
  EXPECT_EQ(effect.time, 55.0f);
  EXPECT_TRUE(effect.AdvanceOnce(1.0f));
  EXPECT_EQ(effect.time, 55.0f) << "held at the end";
  EXPECT_TRUE(effect.IsAtEnd());

  effect.time = 50.0f;
  // The same landing on 55 does not end a loop, so its last frame gets shown. Only the next step,
  // to 57.5, passes the end, and the 2.5 beyond it is dropped.
  EXPECT_FALSE(effect.AdvanceLoop(5.0f)) << "a loop must pass the end";
  EXPECT_EQ(effect.time, 55.0f);
  EXPECT_TRUE(effect.AdvanceLoop(2.5f));
  EXPECT_EQ(effect.time, 0.0f) << "back to 0, not to the overshoot";

  // Under time-slow only the gate's frames step; the frame-rate factor
  // divides the step.
  effect.time = 0.0f;
  TimeScale = 2.0f;
  effect.AdvanceOnce(1.0f);
  EXPECT_EQ(effect.time, 0.5f);
  // TimeScale is a global, so it is put back and does not halve the steps of code that runs later.
  TimeScale = 1.0f;
}

TEST_F(FcvEffectTest, APartIsCulledWhileAScaleIsNearZeroOrOutsideItsTimes) {
  fcvEffClass spark(15);
  spark.time = 5.0f;
  spark.Step();
  // A reference into the effect, so the values written in the loop are the ones DrawPart reads.
  // Step is not called again in between.
  FcvPartState& part = spark.parts[0];
  struct Case {
    const char* what;
    FcvVec3 scale;
    float time;
    std::int32_t visible;
    int drawn;
  };
  // The size of a scale counts, not its sign: -0.0005 is culled, and 0.001 itself is still drawn.
  // One flat axis is enough. At time 31 the effect has not ended, as it runs to 55, but this part
  // has times of its own.
  const Case kCases[] = {
      {"shown", {1.0f, 1.0f, 1.0f}, 5.0f, 1, 1},
      {"a flat x", {0.0009f, 1.0f, 1.0f}, 5.0f, 1, 0},
      {"a flat z, negative", {1.0f, 1.0f, -0.0005f}, 5.0f, 1, 0},
      {"just enough", {0.001f, 0.001f, 0.001f}, 5.0f, 1, 1},
      {"after its last time", {1.0f, 1.0f, 1.0f}, 31.0f, 1, 0},
      {"not visible", {1.0f, 1.0f, 1.0f}, 5.0f, 0, 0},
  };
  for (const Case& c : kCases) {
    part.scale = c.scale;
    part.visible_count = c.visible;
    spark.time = c.time;
    KzResetDrawList();
    spark.DrawPart(part);
    EXPECT_EQ(KzDrawListCount(), c.drawn) << c.what;
  }
}

TEST_F(FcvEffectTest, FollowersShareTheirLeadersCopyTransparencyAndBlend) {
  fcvEffClass cards(42);
  ASSERT_EQ(cards.part_count, 4);
  // Held by reference, so the checks after Step below see the leader's new alpha and scroll.
  const FcvPartState& leader = cards.parts[0];
  EXPECT_EQ(leader.leader, -1);
  EXPECT_EQ(leader.blend, kFcvBlendAdd) << "its model is one of the added ones";
  EXPECT_NE(leader.instance, nullptr);
  EXPECT_FALSE(leader.scroll.empty()) << "a scrolled part lists its vertices";
  for (std::size_t j = 1; j < 4; ++j) {
    const FcvPartState& follower = cards.parts[j];
    EXPECT_EQ(follower.leader, 0);
    EXPECT_NE(follower.flags & kFcvFollower, 0u);
    // The leader scrolls, yet its followers do not carry the flags for colour or scrolling
    // themselves.
    EXPECT_EQ(follower.flags & (kFcvColoured | kFcvScrolled), 0u);
    EXPECT_EQ(follower.blend, kFcvBlendAdd) << "part " << j;
  }
  // Followers whose rows ask for a copy draw their leader's; the last asks
  // for none and draws its model.
  EXPECT_EQ(cards.parts[1].instance, leader.instance);
  EXPECT_EQ(cards.parts[2].instance, leader.instance);
  EXPECT_EQ(cards.parts[3].instance, nullptr);
  // Time 60 is inside the effect's 0 to 84 and far enough in for the leader's fade and scroll to
  // have begun.
  cards.time = 60.0f;
  cards.Step();
  EXPECT_LT(leader.alpha, 1.0f);
  EXPECT_EQ(cards.parts[2].alpha, leader.alpha);
  EXPECT_GT(leader.scroll_u, 0.0f) << "the leader's texture scrolls";
  cards.ReleaseInstances();
  EXPECT_EQ(cards.parts[0].instance, nullptr);
  EXPECT_EQ(cards.parts[3].instance, nullptr) << "no follower keeps the released copy";
}

TEST_F(FcvEffectTest, TheColourCardsHaveCopiesOfTheirOwn) {
  fcvEffClass cards(41);
  ASSERT_EQ(cards.part_count, 4);
  for (const FcvPartState& part : cards.parts) {
    EXPECT_NE(part.instance, nullptr);
    EXPECT_NE(part.flags & kFcvOwnExtraTracks, 0u);
    EXPECT_EQ(part.blend, kFcvBlendAlpha);
  }
  // Unlike the followers of effect 42, which draw one shared copy, these cards are coloured by
  // tracks of their own, so two of them must not use the same copy.
  EXPECT_NE(cards.parts[0].instance, cards.parts[1].instance);
  cards.time = 21.0f;
  cards.Step();
  EXPECT_NE(cards.parts[0].colour.x, 1.0f) << "colour tracks drive it";
}

TEST_F(FcvEffectTest, AnEffectTaskPlaysOnceAndEnds) {
  ASSERT_NE(CreateTask<fcvEffTask>(list_, list_->prev, nullptr, 9, Vec3{0, 0, -2}, EffectAngles{},
                                   Vec3{0.2f, 0.2f, 0.2f}, kFcvPutInCameraSpace, 1.0f),
            nullptr);
  // At a step of 1 the eighth frame lands exactly on 8, which ends a one shot. At a step of 0.5
  // the same landing takes 16 frames.
  EXPECT_EQ(RunUntilAlone(100), 8) << "effect 9 runs from 0 to 8";
  // At half speed it takes twice as long.
  CreateTask<fcvEffTask>(list_, list_->prev, nullptr, 9, Vec3{}, EffectAngles{}, Vec3{1, 1, 1}, 0, 0.5f);
  EXPECT_EQ(RunUntilAlone(100), 16);
}

TEST_F(FcvEffectTest, TheThirdTicketOfChannelZeroEndsTheFirstHolder) {
  // Put flags 3: in camera space with a ticket of channel 0 (limit 2).
  for (int i = 0; i < 2; ++i) {
    const fcvEffTask* effect = CreateTask<fcvEffTask>(list_, list_->prev, nullptr, 15, Vec3{}, EffectAngles{},
                                                      Vec3{1, 1, 1}, 3, 1.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->ticket_channel, 0);
    EXPECT_EQ(effect->ticket, i + 1);
  }
  RunTaskList(list_);
  // The master and the two ticket holders.
  EXPECT_EQ(LiveTasks(), 3);
  CreateTask<fcvEffTask>(list_, list_->prev, nullptr, 15, Vec3{}, EffectAngles{}, Vec3{1, 1, 1}, 3, 1.0f);
  RunTaskList(list_);
  EXPECT_EQ(LiveTasks(), 3) << "the oldest gave way";
  // The limit of 100 is well above the 55 frames that effect 15 needs, so a result of 100 would
  // mean that a task hangs.
  EXPECT_LT(RunUntilAlone(100), 100) << "the two youngest play to their end";
}

// Over a damaged archive a block never loads: the tries end with one warning
// naming the archive and the bank's file instead of waiting for it, the
// effect's parts are left out, and its task ends on its first step.
TEST_F(FcvEffectTest, AnUnreadableBlockIsReportedAndItsEffectTaskEnds) {
  TempFolder damaged;
  MakeDataWithDamagedFcv(damaged.path());
  // The archive state set up over the demo data is dropped before the folder changes, and set-up
  // comes last so that it works on the damaged folder.
  platform::ADXT_Finish();
  ResetArchiveGlobals();
  platform::SetDataFolder(damaged.path());
  ASSERT_TRUE(SetupArchiveSystem());
  std::int32_t step = 0;
  // A wall-clock limit turns a load that never finishes into a failed assertion below instead of a
  // hung test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (step != kArchiveStepDone && step != kArchiveStepFailed &&
         std::chrono::steady_clock::now() < deadline) {
    // Each call takes the step the last one returned and gives the next, so the value has to be
    // carried from round to round until it is done or failed.
    step = LoadAfsPartitionsStep(step);
  }
  // Loading the partitions still succeeds here; the damage shows only when a block itself is asked
  // for.
  ASSERT_EQ(step, kArchiveStepDone);

  EXPECT_TRUE(EnsureFcvData(160).empty());
  EXPECT_TRUE(EnsureFcvData(160).empty());
  // The bank's file is named once; asking again adds no warning.
  EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                          [](const std::string& line) {
                            return line.find("FCV.AFS\" is damaged: its file ") != std::string::npos &&
                                   line.find(" (effect bank 1) ") != std::string::npos;
                          }),
            1)
      << (warnings_.empty() ? "" : warnings_.back());
  ASSERT_NE(
      CreateTask<fcvEffTask>(list_, list_->prev, nullptr, 15, Vec3{}, EffectAngles{}, Vec3{1, 1, 1}, 0, 1.0f),
      nullptr);
  // The task is created even though its data cannot load; it is the first frame that ends it.
  EXPECT_EQ(RunUntilAlone(10), 1) << "not ready: it ends at once";
}

TEST(BloodFallTest, KindsPickTheirEffectAndAChannelTheMasterHas) {
  struct Case {
    std::int32_t kind, effect, channel;
  };
  // Kinds 1 and 2 play different effects but draw on the same channel, so they share its tickets.
  for (const Case c : {Case{0, 3, 1}, Case{1, 2, 2}, Case{2, 1, 2}}) {
    EXPECT_EQ(BloodFallEffect(c.kind), c.effect);
    EXPECT_EQ(BloodFallTicketChannel(c.kind), c.channel);
  }
}

TEST_F(FcvEffectTest, ABloodFallEndsWithItsEffectAndTheFlagEffectWithItsFlag) {
  CreateTask<bloodFallTask>(list_, list_->prev, nullptr, Vec3{0, 10, -30}, 0);
  // Kind 0 picks effect 3, whose 40 units of time at a step of 1 make 40 frames.
  EXPECT_EQ(RunUntilAlone(100), 40) << "effect 3 runs from 0 to 40";

  // The task is given the address of this flag and not its value, so the variable must live until
  // the task has ended.
  std::int32_t active = 1;
  CreateTask<fcvEffTask_FlagChk>(list_, list_->prev, nullptr, &active, Vec3{0.22f, 0, -1.02f}, EffectAngles{},
                                 0.09f);
  RunTaskList(list_);
  RunTaskList(list_);
  EXPECT_EQ(LiveTasks(), 2);
  active = 0;
  EXPECT_EQ(RunUntilAlone(10), 1) << "gone on the frame the flag clears";
}

}  // namespace
}  // namespace kwal::testing
