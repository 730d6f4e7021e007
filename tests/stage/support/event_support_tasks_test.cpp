// The event support tasks: the fade's parameters and alpha, a fade and a
// skip in a running stage, the timed sound, and the boss meter's values.
#include "stage/support/event_support_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/objects/tbl_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/call_trace.h"
#include "gamestate/stage_number.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/play/stage_build.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

using testing::StagePlayTest;

TEST(FadeTest, TheParameterBlockGivesKindWhitenessTimingAndDuration) {
  struct Case {
    std::uint8_t code;
    int kind;
    bool counted;
  };
  const Case cases[] = {{0, 0, true}, {1, 1, true}, {2, 2, true}, {3, 0, false}, {4, 1, false}, {5, 2, false}};
  for (const Case& c : cases) {
    const std::uint8_t block[8] = {c.code, 1, 30, 0, 10, 20, 30, 0};
    const FadeParameters fade = ReadFadeParameters(block);
    EXPECT_EQ(fade.kind, c.kind) << int{c.code};
    EXPECT_EQ(fade.counted, c.counted) << int{c.code};
    EXPECT_TRUE(fade.white);
    EXPECT_EQ(fade.duration, 30);
    EXPECT_EQ(fade.start_colour[2], 30);
  }
  EXPECT_EQ(ReadFadeParameters(std::span<const std::uint8_t>{}).duration, 0) << "a short block";
}

TEST(FadeTest, TheAlphaRunsBetweenClearAndFull) {
  EXPECT_EQ(FadeAlpha(0, 30, 30), 1.0f);
  EXPECT_EQ(FadeAlpha(0, 0, 30), 0.0f);
  EXPECT_EQ(FadeAlpha(1, 30, 30), 0.0f);
  EXPECT_FLOAT_EQ(FadeAlpha(1, 15, 30), 0.5f);
  EXPECT_EQ(FadeAlpha(1, 0, 30), 1.0f);
  EXPECT_EQ(FadeAlpha(1, -1, 30), 1.0f);
  EXPECT_EQ(FadeAlpha(1, 0, 0), 1.0f) << "no duration: already complete";
}

TEST(FadeTest, TheModelFadeTintsFromWhiteTowardsItsStartColour) {
  EXPECT_EQ(ModelFadeChannel(40, 30, 30), 255);
  EXPECT_EQ(ModelFadeChannel(40, 15, 30), 40 + 15 * 215 / 30);
  EXPECT_EQ(ModelFadeChannel(40, 0, 30), 40);
  EXPECT_EQ(ModelFadeChannel(40, 5, 0), 40) << "no duration: the start colour at once";
}

TEST(BossLifeTest, AHitShowsAtOnceAndAHealClimbs) {
  EXPECT_EQ(FollowLife(0.8f, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(FollowLife(0.3f, 0.8f), 0.32f);
  EXPECT_EQ(FollowLife(0.79f, 0.8f), 0.8f);
}

TEST(BossLifeTest, TheMeterShowsWhileTheBossLetsItInABossPhaseOutsideTheMissionsWithoutOne) {
  struct Case {
    std::uint16_t visible;
    std::uint16_t phase;
    std::uint32_t flags;
    std::int16_t stage;
    bool shows;
  };
  const Case cases[] = {
      {1, 1, 0, 10, true},    {0, 1, 0, 10, false},  // the boss lowers it (an entrance, a finale)
      {1, 0, 0, 10, false},                          // outside a boss phase
      {1, 2, 0x8, 18, false}, {1, 2, 0x10, 18, false},
      {1, 1, 0, 35, true},    {1, 1, 0, 36, false}, {1, 1, 0, 38, true},  {1, 1, 0, 41, true},
      {1, 1, 0, 42, false},   {1, 1, 0, 44, true},  {1, 1, 0, 47, true},  {1, 1, 0, 48, false},
      {1, 1, 0, 52, false},   {1, 1, 0, 53, true},
  };
  const std::int16_t stage = GetStageNumber();
  const std::uint16_t phase = GetSubStageNumber();
  const std::uint32_t flags = GameFlags;
  for (const Case& c : cases) {
    GetBossLife().visible = c.visible;
    SetSubStageNumber(c.phase);
    GameFlags = (flags & ~0x18u) | c.flags;
    SetStageNumber(c.stage);
    EXPECT_EQ(BossLifeMeterShows(), c.shows)
        << "visible " << c.visible << ", phase " << c.phase << ", flags " << c.flags << ", stage " << c.stage;
  }
  SetStageNumber(stage);
  SetSubStageNumber(phase);
  GameFlags = flags;
  GetBossLife() = BossLife{};
}

TEST(BossLifeTest, CreatingTheMeterFillsTheBlockAndLetsItShow) {
  GetBossLife() = BossLife{2, {0.1f, 0.2f, 0.3f, 0.4f}, 0.0f, 0};
  CreateBossLifeMeter();
  const BossLife& life = GetBossLife();
  EXPECT_EQ(life.part_count, 1);
  EXPECT_EQ(life.total, 1.0f);
  EXPECT_EQ(life.parts[3], 1.0f);
  EXPECT_EQ(life.visible, 1);
  GetBossLife() = BossLife{};
}

const char* const kFadeScript =
    "script 1 0 0\n EVENT_InitScene\n EVENT_ENTB @fade\n EVENT_WAIT\n"
    "data fade\n u8 16 0\n u16 0 0 0\n f32 0 0 0\n u8 %d 0\n i16 30\n u8 0 0 0 0\n";

std::string FadeScript(int code) {
  char text[256];
  std::snprintf(text, sizeof text, kFadeScript, code);
  return text;
}

// The enemy subsystem gives `EVENT_ENTB` its handler; here the plain spawn
// of each entry stands in for it.
void SpawnEntries(const EventRecord& record) {
  for (int i = 1; record.Word(i) != -1 && 4 * static_cast<std::size_t>(i) < record.length; ++i) {
    spawnEventObject(record.offset + 4 * static_cast<EventOffset>(i));
  }
  AdvanceEventScript(record);
}

class FadeStageTest : public StagePlayTest {
 protected:
  void SetUp() override {
    StagePlayTest::SetUp();
    SetEventOpcodeHandler(1, &SpawnEntries);
  }
  void TearDown() override {
    SetEventOpcodeHandler(1, nullptr);
    StagePlayTest::TearDown();
  }
  // The stage play here runs without the sprite sheets' archives, which the
  // game reports as unusable data files; any other error is the script's.
  int ScriptErrorCount() const { return LogCount("KZ_ERROR") - LogCount("KZ_ERROR: the data file"); }
  // Frames from the one that spawned the fade until it left the table.
  int FadeLifetime(const std::function<void(int)>& each_frame) {
    int alive = 0;
    for (int frame = 0; frame < 120; ++frame) {
      each_frame(frame);
      Frame();
      if (CountTableObjectsOfKind(16) > 0) {
        ++alive;
      } else if (alive > 0) {
        break;
      }
    }
    return alive;
  }
};

TEST_F(FadeStageTest, AFadeOfThirtyFramesLastsThirtyOneAndFreezesWhilePaused) {
  UseScripts(FadeScript(1));
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  // 30 frames of fading and one at full black.
  EXPECT_EQ(FadeLifetime([](int) {}), 31);

  UseScripts(FadeScript(1));
  KillStageTasks();
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  const int paused = FadeLifetime([](int frame) {
    if (frame == 5) PushGameState(kGameStatePaused);
    if (frame == 15) PopGameState();
  });
  EXPECT_EQ(paused, 41) << "codes 0 to 2 count only unpaused frames";
}

TEST_F(FadeStageTest, ASkipEndsTheFadeAndMarksTheScriptsSkip) {
  UseScripts(
      "script 1 0 0\n EVENT_InitScene\n EVENT_SKIP 1\n EVENT_ENTB @cancel\n EVENT_ENTB @fade\n"
      " EVENT_WAIT_FRM 600\n EVENT_SKIP 0\n EVENT_WAIT\n"
      "data cancel\n u8 15 0\n u16 0 0 0\n f32 0 0 0\n"
      "data fade\n u8 16 0\n u16 0 0 0\n f32 0 0 0\n u8 1 0\n i16 300\n u8 0 0 0 0\n");
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  Frames(5);
  ASSERT_EQ(CountTableObjectsOfKind(16), 1);
  EventSkipState& skip = GetEventSkipState();
  skip.skip_requested = 1;
  Frame();
  EXPECT_EQ(skip.skip_requested, 0);
  EXPECT_EQ(skip.skip_in_progress, 1);
  Frame();
  EXPECT_EQ(skip.skip_in_progress, 0);
  Frames(2);
  EXPECT_EQ(CountTableObjectsOfKind(16), 0) << "the fade ended on the skip";
  EXPECT_EQ(skip.skippable, 0) << "the 600-frame wait completed and the section closed";
  EXPECT_EQ(skip.skipping, 0);
}

// The model fade does not end with its frames: it stays until the script
// skips.
TEST_F(FadeStageTest, TheModelFadeStaysUntilTheScriptSkips) {
  UseScripts(
      "script 1 0 0\n EVENT_InitScene\n EVENT_SKIP 1\n EVENT_ENTB @cancel\n EVENT_ENTB @fade\n"
      " EVENT_WAIT_FRM 600\n EVENT_SKIP 0\n EVENT_WAIT\n"
      "data cancel\n u8 15 0\n u16 0 0 0\n f32 0 0 0\n"
      "data fade\n u8 16 0\n u16 0 0 0\n f32 0 0 0\n u8 2 0\n i16 30\n u8 40 40 40 0\n");
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  Frames(60);
  ASSERT_EQ(CountTableObjectsOfKind(16), 1) << "past its 30 frames";
  GetEventSkipState().skip_requested = 1;
  Frames(2);
  EXPECT_EQ(CountTableObjectsOfKind(16), 0);
  EXPECT_EQ(ScriptErrorCount(), 0);
}

TEST_F(FadeStageTest, TheTimedSoundTaskRunsInsteadOfAStandIn) {
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view call) { stand_ins.emplace_back(call); });
  UseScripts(
      "script 1 0 0\n EVENT_InitScene\n EVENT_SNDREQ3DTSK 0x10EA9 @where 0 30\n EVENT_WAIT\n"
      "data where\n f32 1.0 2.0 3.0\n");
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  Frames(40);
  SetCallTraceObserver({});
  EXPECT_EQ(std::count(stand_ins.begin(), stand_ins.end(), "EVENT_SNDREQ3DTSK"), 0);
  EXPECT_EQ(ScriptErrorCount(), 0);
}

}  // namespace
}  // namespace kwal
