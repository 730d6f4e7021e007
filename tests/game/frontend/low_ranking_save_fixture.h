#pragma once
// A per-user folder whose save has a lowered ranking table: its lower half
// scores less than the two words of the time-mode replay fixture
// (time_mode_abc.replay) earn, so that the play's initials enter the table
// in its middle. The demo table is out of a short play's reach.

#include <cstdint>
#include <filesystem>

#include "gamestate/user_data.h"

namespace kwal::testing {

inline constexpr int kFirstLowRankingRow = 5;
inline constexpr std::uint32_t kLowRankingScores[] = {1000, 900, 800, 700, 600};

// Writes the save into `user_folder`; `rows` gets the table as saved.
void WriteLowRankingSave(const std::filesystem::path& user_folder, RankingEntry (&rows)[kRankingEntryCount]);

}  // namespace kwal::testing
