#pragma once
// `MissionCounters`: what the mission commands count during a mission, one
// block for both sides. The mission mode clears it when a mission starts (not
// when a continuation part starts, which goes on counting) and installs the
// counting hooks that fill it: a completed word, a rescue, a failed rescue
// and the bonus items that appeared and were taken.

#include <array>
#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

class SingleWordBoxClass;

inline constexpr int kSpeedBandCount = 11;      // 0-9, 10-19, ... 90-99, 100 and more
inline constexpr int kSpeedThresholdCount = 9;  // 200, 250, ... 600 keys per minute

struct MissionCounters {
  std::array<std::int32_t, kSpeedBandCount> speed_bands{};
  std::array<std::int32_t, kSpeedThresholdCount> speed_at_least{};
  std::array<std::int32_t, 6> words_of_grade{};
  std::int32_t rank_s = 0;
  std::int32_t rank_a_or_better = 0;
  std::int32_t rank_b_or_better = 0;
  std::int32_t words_without_miss = 0;
  std::int32_t rescues = 0;
  std::int32_t failed_rescues = 0;
  std::int32_t longest_combo = 0;
  std::int32_t damage = 0;
  std::int32_t zombies_defeated = 0;
  std::int32_t items_dropped = 0;
  std::int32_t items_collected = 0;
  std::int32_t word_boxes_destroyed = 0;
  std::int32_t word_box_enemies = 0;
  std::int32_t bonus_drops = 0;
  std::int32_t scalpel_volleys_thrown = 0;
  std::int32_t scalpel_volleys_broken = 0;
};

MissionCounters& GetMissionCounters();
void ClearMissionCounters();

// The speed (keys per minute) at which each threshold count rises.
inline constexpr std::array<std::int32_t, kSpeedThresholdCount> kSpeedThresholds = {200, 250, 300, 350, 400,
                                                                                    450, 500, 550, 600};
// `RecordMissionWord`: a compact box counts nothing; otherwise the word's
// grade, its speed band and thresholds and, without a miss among its keys,
// the clean words. `word_keys` holds the word's own per-key statistics.
void RecordMissionWord(int side, const SingleWordBoxClass* box, int grade, std::int32_t speed,
                       const KeyStatsTable& word_keys);
void RecordMissionRescue();
void RecordMissionRescueFailed();
// A bonus item appeared; a bonus item (or a hit on one that takes several)
// was taken.
void RecordMissionItemAppeared();
void RecordMissionItemTaken();
// An enemy was typed down; a word-box enemy was typed down.
void RecordMissionZombieDefeated();
void RecordMissionWordBoxDestroyed();
// A scalpel volley was thrown; one was broken by typing.
void RecordMissionVolleyThrown();
void RecordMissionVolleyBroken();

void InstallMissionHooks();
void RemoveMissionHooks();

}  // namespace kwal
