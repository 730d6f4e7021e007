#pragma once
// A clean game record and record-service state for each test, with a host
// and a sound sink that record what the services ask of the layers above,
// and clocks the test sets.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "gamestate/judge_stats_view.h"
#include "gamestate/local_time_record.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_sink.h"

namespace kwal::test {

class RecordingHost : public RecordServicesHost {
 public:
  int CurrentScene() override { return scene; }
  void RequestScene(int requested) override { requested_scenes.push_back(requested); }
  bool IsTopStateBelow(int level) override { return top_state < level; }
  PlayStateView PlayState() override { return play_state; }
  void ResetPlayGlobals() override { calls.push_back("ResetPlayGlobals"); }
  void SetSideState(int side, int state) override { side_state[side] = state; }
  void SetSideLives(int side, int count) override { lives[side] = count; }
  void ClearSidePlayFlag(int side) override { calls.push_back("ClearSidePlayFlag " + std::to_string(side)); }
  std::uint32_t HudPartMask(int side) override { return hud_mask[side]; }
  void QueueHudStreak(int side, std::uint32_t streak) override {
    calls.push_back("Streak " + std::to_string(side) + " " + std::to_string(streak));
  }
  void QueueHudStreakEnd(int side, std::uint32_t streak) override {
    calls.push_back("StreakEnd " + std::to_string(side) + " " + std::to_string(streak));
  }
  void QueueHudStreakClear(int side) override { calls.push_back("StreakClear " + std::to_string(side)); }
  void QueueHudRequestSet(int side) override { calls.push_back("Bonus " + std::to_string(side)); }
  int AddPlayerLife(int side, int count) override {
    lives[side] += count;
    return count;
  }
  void ShowGuideKey(int code) override { calls.push_back("ShowKey " + std::to_string(code)); }
  void ResetOnScreenKeyboard() override { calls.push_back("ResetKeyboard"); }
  void FlashOnScreenKey(int code) override { calls.push_back("FlashKey " + std::to_string(code)); }
  ModeResultView ModeResult() override { return mode_result; }
  bool MultipleAwardFlag() override { return multiple_award; }
  void SetWordPickIndex(int index) override { calls.push_back("PickIndex " + std::to_string(index)); }
  void SetWordGenre(int genre) override { calls.push_back("Genre " + std::to_string(genre)); }
  void SetWordCategory(int category) override { calls.push_back("Category " + std::to_string(category)); }
  void SetWordSelectFlags(std::uint32_t flags) override {
    calls.push_back("SelectFlags " + std::to_string(flags));
  }
  void ResetWordModeLists() override { calls.push_back("ResetWordModeLists"); }
  void SetNormalWordMode() override { calls.push_back("NormalWordMode"); }
  void ResetWordModeCandidates() override { calls.push_back("ResetWordModeCandidates"); }
  void ResetStageItems() override { calls.push_back("ResetStageItems"); }
  void LoadSideBackpack(int side) override { calls.push_back("LoadSideBackpack " + std::to_string(side)); }

  int scene = 10;
  int top_state = 0;
  PlayStateView play_state;
  std::uint32_t hud_mask[2] = {0, 0};
  ModeResultView mode_result;
  bool multiple_award = false;
  int side_state[2] = {-1, -1};
  int lives[2] = {0, 0};
  std::vector<int> requested_scenes;
  std::vector<std::string> calls;
};

class RecordingSoundSink : public SoundSink {
 public:
  void PlaySe(std::int32_t key) override { effects.push_back(key); }
  void StartBgm(int index) override { music.push_back(index); }
  void SetVolumes(std::uint8_t music_volume, std::uint8_t effects_volume, std::uint8_t voices) override {
    volumes = {music_volume, effects_volume, voices};
  }
  void ReleaseFinishedSe() override { ++releases; }

  std::vector<std::int32_t> effects;
  std::vector<int> music;
  std::vector<std::uint8_t> volumes;
  int releases = 0;
};

// The clocks the services read while a test runs.
void SetTestTicks(std::uint32_t ticks);
void SetTestSystemTime(const LocalTimeRecord& time);
void SetTestLocalTime(const LocalTimeRecord& time);
LocalTimeRecord MakeTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

class RecordServicesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingHost host_;
  RecordingSoundSink sound_;
};

// One logged key of a typed word: its code, its time and the misses before it.
struct TypedKey {
  char code;
  std::int32_t time;
  std::int32_t misses = 0;
};

// A judge's view of a word typed with these keys: appearance at
// `appearance_time`, first and last key times from the keys, the unit count
// the number of keys, the last key judged the last one.
JudgeStatsView TypedWord(std::initializer_list<TypedKey> keys, std::int32_t appearance_time = 0);

}  // namespace kwal::test
