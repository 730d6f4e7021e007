#pragma once
// The award tables: 236 achievements that a stage's result can earn, and 44
// unlock events reached by experience points. Names are CP932 texts.

#include <cstdint>
#include <span>

namespace kwal {

inline constexpr int kAchievementCount = 236;
inline constexpr int kUnlockEventCount = 44;
inline constexpr std::uint32_t kNoThreshold = 0xFFFFFFFF;
inline constexpr std::uint8_t kNoComparison = 255;
inline constexpr std::int16_t kNoStage = -1;
inline constexpr std::int8_t kAnySubStage = -1;
// Points taken from the daily series instead of the row.
inline constexpr std::int32_t kDailySeries = -1;

// What a row asks of the stage's result.
enum AchievementKind : std::int8_t {
  kAchievementCleared = 1,     // the stage was finished
  kAchievementFirstOrder = 3,  // 3 to 7: a mission's first to fifth order fulfilled
  kAchievementBorder = 8,      // 8 and 9: the mode's result passes the row's comparison
  kAchievementRanker = 9,
  kAchievementNoDamage = 10,      // side 0 took no damage
  kAchievementNoMissedWord = 11,  // side 0 missed no word
  kAchievementWordValue = 12,     // side 0's average word value reached the threshold
  kAchievementReaction = 13,      // side 0's reaction time stayed below the threshold
};

// Comparisons of the mode's result with the threshold (kinds 8 and 9).
enum AchievementComparison : std::uint8_t {
  kResultAbove = 0,
  kResultBelow = 1,
  kPlayTimeAbove = 2,  // ms
  kPlayTimeBelow = 3,
  kCountAbove = 4,
  kCountBelow = 5,
};

enum AchievementGroup : std::uint8_t {
  kGroupStory = 1,
  kGroupVsBoss = 2,
  kGroupMission = 3,
  kGroupDrill = 4,
  kGroupWordQuiz = 5,
  kGroupTutorial = 6,
};

struct AchievementRow {
  std::uint16_t id;  // also the index of the profile's achievement record
  std::uint8_t active;
  const char* name;
  std::uint32_t threshold;
  std::uint8_t comparison;
  std::uint8_t priority;  // the highest priority among the earned rows is awarded
  std::uint8_t group;
  std::uint8_t extra[3];
  std::int16_t stage;
  std::int8_t sub_stage;
  std::int8_t kind;
  std::int8_t once;  // 1: earned once; 0: a daily award
  std::int32_t points;
};

struct UnlockEventRow {
  std::uint16_t id;
  std::uint16_t active;
  const char* text;
  // High byte: the unlocked item or feature number; low byte: 1 feature, 2 item.
  std::uint32_t code;
  std::uint32_t points_needed;
};

std::span<const AchievementRow> AchievementTable();
std::span<const UnlockEventRow> UnlockEventTable();

// Row 0 for an unknown id.
const AchievementRow& FindAchievement(int id);
const char* GetAchievementName(int id);
const UnlockEventRow& FindUnlockEvent(int id);
const char* GetUnlockEventName(int id);

}  // namespace kwal
