#pragma once
// The rules of the typing point page that need no screen: the shown total
// and its gauge colour, the achievement and bonus lists with their new
// marks, marking them seen on leaving, and the network standard score.

#include <cstdint>
#include <vector>

#include "modes/net/deviation_table.h"

namespace kwal {

struct PlayerData;

inline constexpr std::int32_t kTypingPointShownMax = 80000;
// The deviation table's pair of the typing points (PL TP_).
inline constexpr int kTypingPointDeviationPair = 1;

enum class AwardList : std::uint8_t { kAchievements, kBonuses };

// The profile's typing points held to 0..80,000 for the number and the gauge.
std::int32_t ShownTypingPoints(const PlayerData& profile);

// Green below 20,000, yellow, orange, then red from 60,000 on.
std::uint32_t TypingPointGaugeColour(std::int32_t shown);

// The record numbers of the list in ascending order: every listed number
// whose record was earned (seen or not).
std::vector<int> BuildAwardList(const PlayerData& profile, AwardList list);

// The entry's name, and whether it is earned and not yet seen.
const char* AwardListName(AwardList list, int number);
bool IsAwardNew(const PlayerData& profile, AwardList list, int number);

// On leaving the page: every new achievement is kept as seen, or dropped
// when it is one that can be earned again; every new bonus is kept as seen.
void MarkAwardsSeen(int slot);

// The typing points' standard score against the server's mean and standard
// deviation; 50 when the server gives no spread.
float TypingPointStandardScore(const PlayerData& profile, const DeviationTable& table);

}  // namespace kwal
