#pragma once
// The genre of the day: the word genre (0 to 5) a saved profile gets for the
// day, from its birthday, its second creation choice and its name's first
// byte, and the day of the month.

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr int kAnyWordGenre = 7;

// `day_of_month` 1 to 31 (UTC).
int ComputeGenreOfTheDay(const PlayerData& profile, int day_of_month);

}  // namespace kwal
