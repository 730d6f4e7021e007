#pragma once
// The two choices a profile makes at creation, as the profile screens and
// the event server read them: the sex code (0 male, 1 female, 2 not given;
// the first choice, which also picks the profile code) and the home
// prefecture code (0 unknown, 1 to 47, 48 outside Japan; the second).

#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

inline std::uint8_t GetProfileSexCode(const PlayerData& profile) { return profile.creation_choices[0]; }
inline std::uint8_t GetProfilePrefectureCode(const PlayerData& profile) {
  return profile.creation_choices[1];
}

}  // namespace kwal
