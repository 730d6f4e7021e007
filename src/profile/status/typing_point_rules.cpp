/*
 * Works out what the typing point page shows from a profile's records and, for the standard score,
 * a downloaded table. Both award kinds share one path: RecordOf picks the record array,
 * BuildAwardList gathers the earned numbers and IsAwardNew tells which are unseen. Only
 * MarkAwardsSeen changes a profile, and it does so through the slot.
 */
#include "profile/status/typing_point_rules.h"

#include <algorithm>
#include <array>

#include "gamestate/award_tables.h"
#include "gamestate/awards.h"
#include "gamestate/player_data.h"
#include "gamestate/player_slot.h"

namespace kwal {
namespace {

constexpr int kLastAchievement = 235;
constexpr int kLastBonus = 50;
// Numbers that never show in the lists (internal or retired records).
constexpr std::array kHiddenAchievements = {39, 112, 194, 195, 196, 230, 231};
constexpr std::array kHiddenBonuses = {8, 10, 21, 36, 37, 38, 39};

template <std::size_t N>
bool Contains(const std::array<int, N>& numbers, int number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The number is used as an index without a check, so it must already lie in the range of the
// chosen list.
const AwardRecord& RecordOf(const PlayerData& profile, AwardList list, int number) {
  return list == AwardList::kAchievements ? profile.achievements[number] : profile.unlocks[number];
}

}  // namespace

std::int32_t ShownTypingPoints(const PlayerData& profile) {
  const auto points = static_cast<std::int32_t>(profile.experience_points.get());
  return std::clamp(points, 0, kTypingPointShownMax);
}

std::uint32_t TypingPointGaugeColour(std::int32_t shown) {
  constexpr std::array<std::uint32_t, 4> kColours = {0xFF00FF00, 0xFFFFFF00, 0xFFFF8000, 0xFFFF0000};
  // Integer division makes the steps: 19,999 gives 0, 20,000 gives 1, and 80,000 gives 4, which
  // the clamp holds at the last colour.
  const int index = std::clamp(shown / 20000, 0, 3);
  return kColours[static_cast<std::size_t>(index)];
}

std::vector<int> BuildAwardList(const PlayerData& profile, AwardList list) {
  std::vector<int> numbers;
  const bool achievements = list == AwardList::kAchievements;
  const int last = achievements ? kLastAchievement : kLastBonus;
  for (int number = 1; number <= last; ++number) {
    if (achievements ? Contains(kHiddenAchievements, number) : Contains(kHiddenBonuses, number)) continue;
    if (RecordOf(profile, list, number).state != 0) numbers.push_back(number);
  }
  return numbers;
}

const char* AwardListName(AwardList list, int number) {
  const char* name = list == AwardList::kAchievements ? GetAchievementName(number) : GetUnlockEventName(number);
  return name != nullptr ? name : "";
}

bool IsAwardNew(const PlayerData& profile, AwardList list, int number) {
  return RecordOf(profile, list, number).state == kAwardEarned;
}

// Walks the full number ranges, hidden numbers included, so a new award that BuildAwardList leaves
// out is marked too.
void MarkAwardsSeen(int slot) {
  const PlayerData& profile = GetPlayerData(slot);
  for (int number = 1; number <= kLastAchievement; ++number) {
    if (IsAwardNew(profile, AwardList::kAchievements, number)) MarkAchievementShown(slot, number);
  }
  for (int number = 1; number <= kLastBonus; ++number) {
    if (IsAwardNew(profile, AwardList::kBonuses, number)) MarkUnlockShown(slot, number);
  }
}

float TypingPointStandardScore(const PlayerData& profile, const DeviationTable& table) {
  const DeviationPair& pair = table.pairs[kTypingPointDeviationPair];
  // Avoids a division by zero; 50 is also the score of a value exactly at the mean.
  if (pair.deviation == 0.0f) return 50.0f;
  // The unlimited value, as the server ranks it.
  const auto points = static_cast<float>(profile.experience_points.get());
  // With mean 10,000 and deviation 5,000, 20,000 points give 10,000 * 10 / 5,000 + 50 = 70.
  return (points - pair.mean) * 10.0f / pair.deviation + 50.0f;
}

}  // namespace kwal
