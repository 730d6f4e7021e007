#pragma once
// Watching side 0's typing record as a whole-program run plays: what it holds
// on the first frame the side plays a stage, and the check that a round
// began with nothing carried into it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"

namespace kwal::testing {

// What side 0's typing record holds on the first frame it plays `stage`.
struct RoundStart {
  bool seen = false;
  std::uint32_t score = 0;
  std::uint32_t combo = 0;
  float gauge = 0.0f;
  std::uint8_t missed_word = 0;
  std::uint8_t damaged = 0;
  std::uint32_t words = 0;
};

inline void WatchRoundStart(int stage, RoundStart& start) {
  if (start.seen || GetCurrentScene() != kSceneStagePlay || GetStageNumber() != stage) return;
  if (GetSideRecord(0).state != kPlayerPlaying) return;
  const PlayerTypingStats& stats = GetPlayerTypingStats(0);
  start = {true,          stats.score,          stats.perfect_streak, stats.gauge, stats.missed_word,
           stats.damaged, stats.words_completed};
}

inline void ExpectEmpty(const RoundStart& start, const std::string& log) {
  ASSERT_TRUE(start.seen) << log;
  EXPECT_EQ(start.score, 0u);
  EXPECT_EQ(start.combo, 0u);
  EXPECT_EQ(start.gauge, 0.0f);
  EXPECT_EQ(start.missed_word, 0);
  EXPECT_EQ(start.damaged, 0);
  EXPECT_EQ(start.words, 0u);
}

}  // namespace kwal::testing
