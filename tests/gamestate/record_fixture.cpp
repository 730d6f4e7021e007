/*
 * Gives each record-service test the same starting point and replaces the clocks, the host and the
 * sound sink with ones the test controls. SetUp resets state that lives outside the fixture, then
 * installs the replacements; TearDown removes them again. A test moves time by calling the SetTest
 * functions, whose values the services read through the installed clock functions. TypedWord
 * builds judge input without running a judge.
 */
#include "gamestate/record_fixture.h"

#include "engine/random.h"
#include "gamestate/ability_rating.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_clock.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "gamestate/user_data.h"

namespace kwal::test {
namespace {

// The clock sources are plain functions without a fixture pointer, so the values they return are
// kept at file scope.
std::uint32_t g_ticks = 0;
LocalTimeRecord g_system_time{};
LocalTimeRecord g_local_time{};

std::uint32_t TestTicks() { return g_ticks; }
LocalTimeRecord TestSystemTime() { return g_system_time; }
LocalTimeRecord TestLocalTime() { return g_local_time; }

}  // namespace

void SetTestTicks(std::uint32_t ticks) { g_ticks = ticks; }
void SetTestSystemTime(const LocalTimeRecord& time) { g_system_time = time; }
void SetTestLocalTime(const LocalTimeRecord& time) { g_local_time = time; }

LocalTimeRecord MakeTime(int year, int month, int day, int hour, int minute, int second) {
  // Fields that are not assigned below stay zero. The parts are narrowed to 16 bits and not
  // checked as a calendar date.
  LocalTimeRecord time{};
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  time.minute = static_cast<std::uint16_t>(minute);
  time.second = static_cast<std::uint16_t>(second);
  return time;
}

void RecordServicesTest::SetUp() {
  BuildDefaultUserData(GetUserData());
  ResetPlayerSlotState();
  SetStageNumber(0);
  SetSubStageNumber(0);
  ClearGameVars();
  ResetDynamicDifficulty();
  GetModeStageValues() = ModeStageValues{};
  ClearSideTypingStats(0);
  ClearSideTypingStats(1);
  SetRankThresholds(false, {});
  ClearStageHooks();
  ClearEventHooks();
  SetStrayKeyHook(nullptr);
  SetSpawnHook(nullptr);
  // A fixed seed makes the random sequence the same in each test, whatever ran before.
  StdSrand(1);
  g_ticks = 1000;
  g_system_time = MakeTime(2008, 1, 1);
  g_local_time = MakeTime(2008, 1, 1);
  SetTickCountSource(TestTicks);
  SetSystemTimeSource(TestSystemTime);
  SetLocalTimeSource(TestLocalTime);
  SetRecordServicesHost(&host_);
  SetSoundSink(&sound_);
}

void RecordServicesTest::TearDown() {
  // host_ and sound_ are destroyed with the fixture after TearDown, so the services must drop
  // their pointers here.
  SetRecordServicesHost(nullptr);
  SetSoundSink(nullptr);
  SetTickCountSource(nullptr);
  SetSystemTimeSource(nullptr);
  SetLocalTimeSource(nullptr);
}

JudgeStatsView TypedWord(std::initializer_list<TypedKey> keys, std::int32_t appearance_time) {
  JudgeStatsView view;
  // Counts the keys as they are stored, so the caller must not pass more keys than the log has
  // entries.
  int i = 0;
  for (const TypedKey& key : keys) {
    view.key_log.entries[i] = {static_cast<std::int8_t>(key.code), key.time, key.misses};
    ++i;
  }
  view.key_log.appearance_time = appearance_time;
  // With no keys there is no first or last entry to read, so the key times and last_key keep their
  // defaults.
  if (i > 0) {
    view.key_log.first_key_time = view.key_log.entries[0].time;
    view.key_log.last_key_time = view.key_log.entries[i - 1].time;
    view.last_key = static_cast<std::uint8_t>(view.key_log.entries[i - 1].code);
  }
  view.unit_count = i;
  // Equal to unit_count, which presents the word as typed to its end. Keys at times 100 and 250
  // give 2 for both, a first time of 100 and a last time of 250.
  view.current_unit = i;
  view.word_weight = 100;
  view.genre = 6;
  return view;
}

}  // namespace kwal::test
