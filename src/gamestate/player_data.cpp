#include "gamestate/player_data.h"

#include <cstring>

namespace kwal {

void ResetPlayerData(PlayerData& profile) {
  // The key table comes out empty, as the default image's is.
  std::memset(&profile, 0, sizeof(profile));
  FillEmptyPlayerData(profile);
}

void FillEmptyPlayerData(PlayerData& zeroed_profile) {
  ResetOptionSettings(zeroed_profile.options);
  zeroed_profile.profile_values[1] = 1;
  zeroed_profile.backpack_item = 1;
}

}  // namespace kwal
