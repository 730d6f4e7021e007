// The word quiz's result on the task heap: the play stored in the profile's
// quiz records or not (the guest, the typing test), the clear line by stage
// kind and the unlock bits it gives, the history graph, and the decide
// buttons showing the whole panel at once.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_tables.h"
#include "gamestate/stage_number.h"
#include "modes/brain_shock/brain_shock_mode_task.h"
#include "modes/brain_shock/brain_shock_result_task.h"
#include "modes/brain_shock/brain_shock_rules.h"
#include "modes/mode_task_fixture.h"
#include "modes/story/story_result_task.h"
#include "render2d/font_module.h"
#include "render2d/font_recording_backend.h"

namespace kwal::testing {
namespace {

bool g_decide = false;
bool Decide() { return g_decide; }
LocalTimeRecord Now() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  return time;
}

class BrainResultTest : public ModeTaskTest {
 protected:
  void SetUp() override { StartModeTasks(&Decide, &Now); }
  void TearDown() override {
    EndModeTasks();
    ResetSlotPlayerData(0);
  }
  void Frame(bool decide = false) {
    g_decide = decide;
    RunTaskList(list_);
    g_decide = false;
  }
  // A finished play of `stage` as the controller leaves it.
  static void Played(int stage, std::int32_t time_ms, std::int32_t points) {
    SetStageNumber(stage);
    BrainShockRecord& record = GetBrainShockRecord();
    record.fill(0);
    record[kBrainRecordTimeMs] = time_ms;
    record[kBrainRecordPoints] = points;
    BrainPlayFacts& facts = GetBrainPlayFacts();
    facts = BrainPlayFacts{};
    facts.quiz_play = true;
    facts.finished = true;
    facts.final_time = time_ms * 60 / 1000;
    facts.points = points;
    facts.all_correct = true;
  }
};

TEST_F(BrainResultTest, APlayIsStoredAndUnlocksItsStageOnlyWhenItPassesTheResultsLine) {
  struct Case {
    const char* what;
    int stage;
    std::int32_t time_ms;
    std::int32_t points;
    bool cleared;
  };
  const Case cases[] = {
      {"stage 53 in 25 s", 53, 25000, 0, true},
      {"stage 53 at the line", 53, 30000, 0, true},
      // The mode's condition (under 75 s) is met, but not the result's line.
      {"stage 53 in 50 s", 53, 50000, 0, false},
      {"stage 56 with 10000 points", 56, 40000, 10000, true},
      {"stage 56 with 9999 points", 56, 40000, 9999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    Played(c.stage, c.time_ms, c.points);
    BrainShockResultTask* result = Make<BrainShockResultTask>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->cleared, c.cleared ? 1 : 0);
    EXPECT_EQ(result->play_value, IsBrainPointsStage(c.stage) ? c.points : c.time_ms);
    const std::span<RecordEntry> top = GetBrainTopRecords(0, c.stage - kFirstBrainStage);
    ASSERT_FALSE(top.empty());
    EXPECT_NE(top[0].bytes[0], 0) << "stored";
    EXPECT_EQ(StoryRecordValue(top[0]), result->play_value);
    EXPECT_EQ(result->history_count, 1);
    EXPECT_EQ(result->history[0].value, IsBrainPointsStage(c.stage) ? c.points : -c.time_ms);
    EXPECT_EQ(IsQuizLevelPlayed(c.stage - kFirstBrainStage), c.cleared);
    EndTasks();
  }
}

TEST_F(BrainResultTest, TheGuestAndTheTypingTestStoreNothingAndShowTheirPlayAlone) {
  struct Case {
    const char* what;
    int slot;
    bool typing_test;
  };
  for (const Case& c : {Case{"the guest", kGuestSlot, false}, Case{"the typing test", 0, true}}) {
    SCOPED_TRACE(c.what);
    ResetSlotPlayerData(0);
    SelectPlayerSlot(c.slot);
    ClearGameVars();
    if (c.typing_test) SetGameVar(19, 1);
    Played(53, 20000, 0);
    BrainShockResultTask* result = Make<BrainShockResultTask>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->cleared, 1);
    EXPECT_EQ(result->history_count, 1);
    EXPECT_EQ(result->history[0].colour, 1);
    EXPECT_EQ(result->history[0].value, 20000);
    EXPECT_EQ(GetBrainTopRecords(0, 0)[0].bytes[0], 0) << "nothing stored";
    EXPECT_FALSE(IsQuizLevelPlayed(0));
    EndTasks();
    ClearGameVars();
  }
}

TEST_F(BrainResultTest, ThePanelRevealsALineEvery30FramesAndTheDecideButtonsShowItWhole) {
  Played(59, 28000, 0);
  BrainShockResultTask* result = Make<BrainShockResultTask>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->reveal_step, 0);
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_EQ(result->reveal_step, 1);
  Frame(true);
  EXPECT_EQ(result->reveal_step, kBrainRevealSteps);
  Frame();
  EXPECT_EQ(result->armed, 1);
}

// The five weakest keys under "your weaknesses", each centred on its place
// 48 pixels apart in 16-pixel cells: as the key's byte, or (with the key
// display setting at 1, the record's JIS kana layout) as the kana on the
// key's cap, full width and so shifted twice as far up and left.
TEST_F(BrainResultTest, TheWeakKeysShowAsTheirBytesOrAsTheirKanaByTheKeyDisplaySetting) {
  RecordingFontBackend glyphs(device_);
  SetFontServices({device_, &glyphs, "missing.ini"});
  ASSERT_TRUE(ReadFontSettings());
  struct Case {
    const char* what;
    std::uint8_t setting;
    const char* first;
    const char* third;
    float shift;
  };
  const Case cases[] = {
      {"romaji layout: the bytes", 0, "a", "1", 4.0f},
      {"JIS kana layout: the kana on the caps", 1, "\x82\xbf", "\x82\xca", 8.0f},  // ち, ぬ
      {"phone keypad: the bytes", 2, "a", "1", 4.0f},
  };
  const std::uint8_t kept = GetUserData().input_method;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetUserData().input_method = c.setting;
    Played(59, 28000, 0);
    GetBrainShockRecord()[kBrainRecordWeakKeys] = 'a';
    GetBrainShockRecord()[kBrainRecordWeakKeys + 2] = '1';  // the second is none: not drawn
    BrainShockResultTask* result = Make<BrainShockResultTask>();
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->weak_key_text[0].data(), c.first);
    EXPECT_STREQ(result->weak_key_text[2].data(), c.third);
    Frame(true);
    glyphs.ClearSprites();
    Frame();
    std::vector<std::pair<float, float>> placed;
    for (const RecordingFontBackend::DrawnSprite& glyph : glyphs.sprites()) {
      const float y = glyph.rect.corners[0].y;
      if (y > 340.0f && y < 380.0f) placed.emplace_back(glyph.rect.corners[0].x, y);
    }
    const float top = 367.0f - c.shift;
    EXPECT_EQ(placed,
              (std::vector<std::pair<float, float>>{{379.0f - c.shift, top}, {475.0f - c.shift, top}}));
    EndTasks();
  }
  GetUserData().input_method = kept;
  FontShutdown();
}

}  // namespace
}  // namespace kwal::testing
