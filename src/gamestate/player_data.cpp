#include "gamestate/player_data.h"

#include <cstring>

namespace kwal {

void ResetPlayerData(PlayerData& profile) {
  // The key table comes out empty, as the default image's is.
  std::memset(&profile, 0, sizeof(profile));
  ResetOptionSettings(profile.options);
  profile.profile_values[1] = 1;
  profile.backpack_item = 1;
}

}  // namespace kwal
